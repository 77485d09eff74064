<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>Compare Lines</source>
        <translation>行の比較</translation>
    </message>
    <message>
        <source>By &amp;columns</source>
        <translation>桁ごとに比較(&amp;C)</translation>
    </message>
    <message>
        <source>Compare the Lines</source>
        <translation>指定行の比較</translation>
    </message>
    <message>
        <source>File&amp;1 : Line : </source>
        <translation>ファイル&amp;1 : 行 : </translation>
    </message>
    <message>
        <source>File&amp;2 : Line : </source>
        <translation>ファイル&amp;2 : 行 : </translation>
    </message>
    <message>
        <source>Jump to Line Number</source>
        <translation>行番号へジャンプ</translation>
    </message>
    <message>
        <source>File&amp;1</source>
        <translation>ファイル&amp;1</translation>
    </message>
    <message>
        <source>File&amp;2</source>
        <translation>ファイル&amp;2</translation>
    </message>
    <message>
        <source>&amp;Line Number : </source>
        <translation>行番号(&amp;L) : </translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>検索する文字列(&amp;N):</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>大文字と小文字を区別する(&amp;C)</translation>
    </message>
    <message>
        <source>Type the text to find.</source>
        <translation>検索する文字列を入力してください。</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; が見つかりません。</translation>
    </message>
</context>
</TS>

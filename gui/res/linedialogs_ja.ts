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
</context>
</TS>

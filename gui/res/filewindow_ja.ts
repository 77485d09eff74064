<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>%1 looks binary (NUL bytes): compare it with Binary Analysis (Option &gt; Set Option..., Comparing)</source>
        <translation>%1 はバイナリのようです (NUL バイトあり): バイナリ解析 (オプション &gt; オプションの設定..., 比較) で比べてください</translation>
    </message>
    <message>
        <source>mixed line ends</source>
        <translation>改行混在</translation>
    </message>
    <message>
        <source>no line end</source>
        <translation>改行なし</translation>
    </message>
    <message>
        <source>undecodable bytes</source>
        <translation>読めないバイトあり</translation>
    </message>
    <message>
        <source>undecodable bytes: read with &lt;Auto&gt;</source>
        <translation>読めないバイトあり: &lt;Auto&gt; で読んでください</translation>
    </message>
    <message>
        <source>Compare Lines...</source>
        <translation>行の比較...</translation>
    </message>
    <message>
        <source>Set/Clear Mark&#x9;Ctrl+F2</source>
        <translation>しおりの設定/解除&#x9;Ctrl+F2</translation>
    </message>
    <message>
        <source>Compare This Line to the Other...</source>
        <translation>この行を相手の行と比較...</translation>
    </message>
    <message>
        <source>Reload &amp;Left As</source>
        <translation>左を読み直す文字コード(&amp;L)</translation>
    </message>
    <message>
        <source>Reload Ri&amp;ght As</source>
        <translation>右を読み直す文字コード(&amp;G)</translation>
    </message>
    <message>
        <source>Edit File</source>
        <translation>ファイルの編集</translation>
    </message>
</context>
</TS>

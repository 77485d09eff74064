<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>These entries could not be read; their rows are shown as different:</source>
        <translation>次の項目を読み込めませんでした。これらの行は相違として表示されます:</translation>
    </message>
    <message>
        <source>These folders lead back to a folder above them (a link loop) and were not entered:</source>
        <translation>次のフォルダは上位のフォルダへ戻るリンク (リンクのループ) のため、中へは進みませんでした:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... ほか %1 件</translation>
    </message>
    <message>
        <source>Abort Compare : not enough memory to compare these files.</source>
        <translation>比較を中止しました: これらのファイルを比較するためのメモリが足りません。</translation>
    </message>
    <message>
        <source>Abort Compare : not enough memory to compare these folders.</source>
        <translation>比較を中止しました: これらのフォルダを比較するためのメモリが足りません。</translation>
    </message>
    <message>
        <source>Abort Compare : File Read Error!</source>
        <translation>比較を中止しました: ファイルの読み込みエラーです!</translation>
    </message>
    <message>
        <source>is a FIFO</source>
        <translation>は FIFO です</translation>
    </message>
    <message>
        <source>is a socket</source>
        <translation>はソケットです</translation>
    </message>
    <message>
        <source>is a device</source>
        <translation>はデバイスです</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>は通常のファイルではありません</translation>
    </message>
    <message>
        <source>Abort Compare : line filter %1 needs too much work on line %2 of [%3].</source>
        <translation>比較を中止しました: 行フィルタ %1 は [%3] の %2 行目で処理量の上限に達しました。</translation>
    </message>
    <message>
        <source>Abort Compare : invalid line filter, entry %1 at offset %2: %3</source>
        <translation>比較を中止しました: 行フィルタが正しくありません。項目 %1 の位置 %2: %3</translation>
    </message>
</context>
</TS>

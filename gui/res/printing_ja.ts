<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>印刷プレビュー</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>プリンタの設定</translation>
    </message>
    <message>
        <source>This comparison fills %1 pages. Print Preview shows the first %2 of them; Print in the preview prints all %1 pages.</source>
        <translation>この比較結果は %1 ページになります。印刷プレビューには最初の %2 ページを表示します。プレビューの印刷ではすべての %1 ページを印刷します。</translation>
    </message>
    <message>
        <source>Print Preview (the first %1 of %2 pages)</source>
        <translation>印刷プレビュー (%2 ページ中の最初の %1 ページ)</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>印刷しています...</translation>
    </message>
</context>
</TS>

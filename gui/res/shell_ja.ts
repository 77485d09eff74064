<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>&amp;More Windows...</source>
        <translation>ウィンドウの一覧(&amp;M)...</translation>
    </message>
    <message>
        <source>Select Window</source>
        <translation>ウィンドウの選択</translation>
    </message>
    <message>
        <source>
CompareFiles
CompareFiles.

.file
Vel.Document
Vel Document</source>
        <translation>
ファイル比較
ファイル比較.

.file
Vel.Document
Vel Document</translation>
    </message>
    <message>
        <source>
CompareDir
CompareDir.

.dir
Vel.Document
Vel Document</source>
        <translation>
フォルダ比較
フォルダ比較

.dir
Vel.Document
Vel Document</translation>
    </message>
</context>
</TS>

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
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>&amp;Undo&#x9;Ctrl+Z</source>
        <translation>元に戻す(&amp;U)&#x9;Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo&#x9;Ctrl+Y</source>
        <translation>やり直し(&amp;R)&#x9;Ctrl+Y</translation>
    </message>
    <message>
        <source>Copy to R&amp;ight&#x9;Alt+Right</source>
        <translation>右へコピー(&amp;I)&#x9;Alt+Right</translation>
    </message>
    <message>
        <source>Copy to &amp;Left&#x9;Alt+Left</source>
        <translation>左へコピー(&amp;L)&#x9;Alt+Left</translation>
    </message>
    <message>
        <source>Copy &amp;All to Right</source>
        <translation>すべて右へコピー(&amp;A)</translation>
    </message>
    <message>
        <source>Copy All &amp;to Left</source>
        <translation>すべて左へコピー(&amp;T)</translation>
    </message>
    <message>
        <source>Sa&amp;ve Changes&#x9;Ctrl+Shift+S</source>
        <translation>変更を保存(&amp;V)&#x9;Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Save L&amp;eft As...</source>
        <translation>左側に名前を付けて保存(&amp;E)...</translation>
    </message>
    <message>
        <source>Save Rig&amp;ht As...</source>
        <translation>右側に名前を付けて保存(&amp;H)...</translation>
    </message>
    <message>
        <source>Copy to Right</source>
        <translation>右へコピー</translation>
    </message>
    <message>
        <source>Copy to Left</source>
        <translation>左へコピー</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>変更を保存</translation>
    </message>
    <message>
        <source>Save Left As</source>
        <translation>左側に名前を付けて保存</translation>
    </message>
    <message>
        <source>Save Right As</source>
        <translation>右側に名前を付けて保存</translation>
    </message>
    <message>
        <source>the left file</source>
        <translation>左側のファイル</translation>
    </message>
    <message>
        <source>the right file</source>
        <translation>右側のファイル</translation>
    </message>
    <message>
        <source>Save it under another name?</source>
        <translation>別の名前で保存しますか?</translation>
    </message>
    <message>
        <source>Merging is off: this is a binary comparison.</source>
        <translation>マージできません: バイナリ比較です。</translation>
    </message>
    <message>
        <source>Merging is off: a column range is in force.</source>
        <translation>マージできません: 桁範囲が指定されています。</translation>
    </message>
    <message>
        <source>Merging is off: a row range is in force.</source>
        <translation>マージできません: 行範囲が指定されています。</translation>
    </message>
    <message>
        <source>%1
has changed on disk since it was read.

Overwrite it with the text shown here?</source>
        <translation>%1
は読み込んだ後にディスク上で変更されています。

表示している内容で上書きしますか?</translation>
    </message>
    <message>
        <source>Line %1 of %2 holds the character &quot;%3&quot; (%4), which %5 cannot hold.
Nothing was written.</source>
        <translation>%2の %1 行目の文字「%3」(%4) は %5 では書けません。
何も書き込んでいません。</translation>
    </message>
    <message>
        <source>%1
cannot be written.</source>
        <translation>%1
には書き込めません。</translation>
    </message>
    <message>
        <source>%1
no longer exists.</source>
        <translation>%1
はもう存在しません。</translation>
    </message>
    <message>
        <source>%1
is the file of the other side of this comparison.</source>
        <translation>%1
はこの比較のもう一方の側のファイルです。</translation>
    </message>
    <message>
        <source>%1
is not a file any more.</source>
        <translation>%1
はファイルではなくなっています。</translation>
    </message>
    <message>
        <source>%1
could not be saved: %2
The file is as it was.</source>
        <translation>%1
を保存できませんでした: %2
ファイルは元のままです。</translation>
    </message>
    <message>
        <source>These files have changes that are not saved:</source>
        <translation>次のファイルに保存されていない変更があります:</translation>
    </message>
    <message>
        <source>Save them?</source>
        <translation>保存しますか?</translation>
    </message>
</context>
</TS>

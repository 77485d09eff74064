<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>FileType</source>
        <translation>ファイルの種類</translation>
    </message>
    <message>
        <source>CreateTime</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>UpdateTime</source>
        <translation>更新日時</translation>
    </message>
    <message>
        <source>AccessTime</source>
        <translation>参照日時</translation>
    </message>
    <message>
        <source>Atrb.</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Compare &amp;Paths</source>
        <translation>パスを比較(&amp;P)</translation>
    </message>
    <message>
        <source>Compare Properties...</source>
        <translation>プロパティ比較...</translation>
    </message>
    <message>
        <source>Compare This Path to the Other...</source>
        <translation>このパスを他方と比較...</translation>
    </message>
    <message>
        <source>Edit File or Folder</source>
        <translation>ファイルまたはフォルダを編集</translation>
    </message>
    <message>
        <source>Compare Properties</source>
        <translation>プロパティ比較</translation>
    </message>
    <message>
        <source>Name : </source>
        <translation>名前 : </translation>
    </message>
    <message>
        <source>FileType : </source>
        <translation>ファイルの種類 : </translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新日時</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>参照日時</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>1:L</source>
        <translation>１:左</translation>
    </message>
    <message>
        <source>2:R</source>
        <translation>２:右</translation>
    </message>
    <message>
        <source>Result of the Comparing Folders </source>
        <translation>解析結果</translation>
    </message>
    <message>
        <source>Same Folder : </source>
        <translation>同一フォルダ数：</translation>
    </message>
    <message>
        <source>Different Folder : </source>
        <translation>相違フォルダ数：</translation>
    </message>
    <message>
        <source>Only in 1(L) Folder : </source>
        <translation>１（左）のみフォルダ数：</translation>
    </message>
    <message>
        <source>Only in 2(R) Folder : </source>
        <translation>２（右）のみフォルダ数：</translation>
    </message>
    <message>
        <source>Same File : </source>
        <translation>同一ファイル数：</translation>
    </message>
    <message>
        <source>Different File : </source>
        <translation>相違ファイル数：</translation>
    </message>
    <message>
        <source>Only in 1(L) File : </source>
        <translation>１（左）のみファイル数：</translation>
    </message>
    <message>
        <source>Only in 2(R) File : </source>
        <translation>２（右）のみファイル数：</translation>
    </message>
    <message>
        <source>no longer exists.</source>
        <translation>はもう存在しません。</translation>
    </message>
    <message>
        <source>is no longer a file.</source>
        <translation>はもうファイルではありません。</translation>
    </message>
    <message>
        <source>is no longer a folder.</source>
        <translation>はもうフォルダではありません。</translation>
    </message>
    <message>
        <source>Refresh View(Compare Again) to compare the folders anew.</source>
        <translation>再比較(F5)でフォルダを比較し直してください。</translation>
    </message>
</context>
</TS>

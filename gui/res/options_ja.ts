<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>Set Option</source>
        <translation>オプション設定</translation>
    </message>
    <message>
        <source>Comparing</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>デザイン</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Print Out/Save</source>
        <translation>印刷/保存</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>整数を入力してください。</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>正の整数を入力してください。</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>%1 から %2 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>&amp;Analysis type : </source>
        <translation>解析方法(&amp;A) : </translation>
    </message>
    <message>
        <source>Fine (normal)</source>
        <translation>精密 (標準)</translation>
    </message>
    <message>
        <source>TopDown Search (fast)</source>
        <translation>上から検索 (高速)</translation>
    </message>
    <message>
        <source>BottomUp Search (fast)</source>
        <translation>下から検索 (高速)</translation>
    </message>
    <message>
        <source>Fine-2 (late)</source>
        <translation>精密2 (低速)</translation>
    </message>
    <message>
        <source>Fine-3 (late)</source>
        <translation>精密3 (低速)</translation>
    </message>
    <message>
        <source>According &amp;Ratio : </source>
        <translation>一致率(&amp;R) : </translation>
    </message>
    <message>
        <source>( Match in case of more than this. )</source>
        <translation>( これ以上で一致とみなします。 )</translation>
    </message>
    <message>
        <source>&amp;Ignore TAB and SPACE</source>
        <translation>タブと空白を無視(&amp;I)</translation>
    </message>
    <message>
        <source>Ignore Blank Lines</source>
        <translation>空行を無視</translation>
    </message>
    <message>
        <source>&amp;Binary Analysis</source>
        <translation>バイナリ解析(&amp;B)</translation>
    </message>
    <message>
        <source>(  Match Byte Size : </source>
        <translation>(  一致バイト数 : </translation>
    </message>
    <message>
        <source>Include &amp;Moved Line</source>
        <translation>移動行を含める(&amp;M)</translation>
    </message>
    <message>
        <source>Compare No &amp;Case</source>
        <translation>大文字小文字を区別しない(&amp;C)</translation>
    </message>
    <message>
        <source>Row Range(0:NONE) : </source>
        <translation>行範囲(0:なし) : </translation>
    </message>
    <message>
        <source>Left : </source>
        <translation>左 : </translation>
    </message>
    <message>
        <source>Right : </source>
        <translation>右 : </translation>
    </message>
    <message>
        <source>&amp;From : </source>
        <translation>開始(&amp;F) : </translation>
    </message>
    <message>
        <source>&amp;To : </source>
        <translation>終了(&amp;T) : </translation>
    </message>
    <message>
        <source>From : </source>
        <translation>開始 : </translation>
    </message>
    <message>
        <source>To : </source>
        <translation>終了 : </translation>
    </message>
    <message>
        <source>Column Range(0:NONE) : </source>
        <translation>桁範囲(0:なし) : </translation>
    </message>
    <message>
        <source>MutiByte Mode :</source>
        <translation>マルチバイト モード :</translation>
    </message>
    <message>
        <source>Return Code : </source>
        <translation>改行コード : </translation>
    </message>
    <message>
        <source>ISO-8859-1 (Latin-1)</source>
        <translation>ISO-8859-1 (ラテン1)</translation>
    </message>
    <message>
        <source>ISO-8859-15 (Latin-9)</source>
        <translation>ISO-8859-15 (ラテン9)</translation>
    </message>
    <message>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (中欧)</translation>
    </message>
    <message>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (キリル)</translation>
    </message>
    <message>
        <source>Windows-1252 (Western European)</source>
        <translation>Windows-1252 (西欧)</translation>
    </message>
    <message>
        <source>KOI8-R (Russian)</source>
        <translation>KOI8-R (ロシア語)</translation>
    </message>
    <message>
        <source>GB18030 (Simplified Chinese)</source>
        <translation>GB18030 (簡体字中国語)</translation>
    </message>
    <message>
        <source>Big5 (Traditional Chinese)</source>
        <translation>Big5 (繁体字中国語)</translation>
    </message>
    <message>
        <source>EUC-KR (Korean)</source>
        <translation>EUC-KR (韓国語)</translation>
    </message>
    <message>
        <source>&lt;Auto&gt;</source>
        <translation>&lt;自動&gt;</translation>
    </message>
    <message>
        <source>Compare Return Co&amp;de    ( Available On Both Return Code with &lt;Auto&gt;  )</source>
        <translation>改行コードを比較(&amp;D)    ( 左右とも改行コードが&lt;自動&gt;のとき有効 )</translation>
    </message>
    <message>
        <source>I&amp;gnore Comment</source>
        <translation>コメントを無視(&amp;G)</translation>
    </message>
    <message>
        <source>(You can use multi string, divied by \n  as a separater )</source>
        <translation>(\n  で区切って複数の文字列を指定できます )</translation>
    </message>
    <message>
        <source>Completely Comparing Files by the Co&amp;ntents (otherwize by the Size)</source>
        <translation>ファイルを内容で完全に比較(&amp;N) (しないときはサイズで比較)</translation>
    </message>
    <message>
        <source>Include &amp;Sub-Folder</source>
        <translation>サブフォルダを含める(&amp;S)</translation>
    </message>
    <message>
        <source>Show Sub-Folder Contents</source>
        <translation>サブフォルダの内容を表示</translation>
    </message>
    <message>
        <source>Check &amp;Update Time</source>
        <translation>更新日時を比較(&amp;U)</translation>
    </message>
    <message>
        <source>Check Create Time</source>
        <translation>作成日時を比較</translation>
    </message>
    <message>
        <source>File &amp;Ext. Filter : </source>
        <translation>拡張子フィルタ(&amp;E) : </translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>編集...</translation>
    </message>
    <message>
        <source>( use semicolon ;  as a separater )</source>
        <translation>( セミコロン ;  で区切ります )</translation>
    </message>
    <message>
        <source>Editor of Ext. Filter (Temp.)</source>
        <translation>拡張子フィルタの編集 (一時)</translation>
    </message>
    <message>
        <source>One line of the Text means a List of Ext. Filter.
Use semicolon;as a separater(e.g.txt;cpp;h;htm).
The lists of null line are removed.</source>
        <translation>テキストの1行が1つの拡張子フィルタのリストです。
セミコロン;で区切ります(例: txt;cpp;h;htm)。
空行のリストは削除されます。</translation>
    </message>
    <message>
        <source>Display two path &amp;Dialog On Selecting Paths</source>
        <translation>パス選択時に2パス ダイアログを表示(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Initial Path Select : (1:Left)</source>
        <translation>初期選択パス(&amp;I) : (1:左)</translation>
    </message>
    <message>
        <source>Initial Path Select : (&amp;2:Right)</source>
        <translation>初期選択パス : (&amp;2:右)</translation>
    </message>
    <message>
        <source>Registered &amp;Editor :</source>
        <translation>登録エディタ(&amp;E) :</translation>
    </message>
    <message>
        <source>  You can use Argument, %P as FilePath,  %L as LineNum,  
  e.g. gedit +%L &quot;%P&quot;  (put &quot;%P&quot; in quotes for paths with blanks)</source>
        <translation>  引数に %P (ファイルパス)、 %L (行番号) を使えます。  
  例: gedit +%L &quot;%P&quot;  (空白を含むパスのため &quot;%P&quot; は引用符で囲んでください)</translation>
    </message>
    <message>
        <source>Don't Add to Recent Compare List from Folder Pane.</source>
        <translation>フォルダ ペインから開いた比較を最近の比較リストに加えない。</translation>
    </message>
    <message>
        <source>Execute Files (*.exe)</source>
        <translation>実行ファイル (*.exe)</translation>
    </message>
    <message>
        <source>&amp;Back of Total :</source>
        <translation>全体表示の背景(&amp;B) :</translation>
    </message>
    <message>
        <source>Se&amp;lect of Total :</source>
        <translation>全体表示の選択(&amp;L) :</translation>
    </message>
    <message>
        <source>&amp;Text :</source>
        <translation>文字(&amp;T) :</translation>
    </message>
    <message>
        <source>&amp;Number :</source>
        <translation>行番号(&amp;N) :</translation>
    </message>
    <message>
        <source>&amp;Same :</source>
        <translation>一致(&amp;S) :</translation>
    </message>
    <message>
        <source>Different (&amp;1:left) :</source>
        <translation>相違 (&amp;1:左) :</translation>
    </message>
    <message>
        <source>Different (&amp;2:right) :</source>
        <translation>相違 (&amp;2:右) :</translation>
    </message>
    <message>
        <source>&amp;Move :</source>
        <translation>移動(&amp;M) :</translation>
    </message>
    <message>
        <source>&amp;Void  (No Data) :</source>
        <translation>空白  (データなし)(&amp;V) :</translation>
    </message>
    <message>
        <source>B&amp;ook Mark : </source>
        <translation>ブックマーク(&amp;O) : </translation>
    </message>
    <message>
        <source>C&amp;hanged Chars (1:left) :</source>
        <translation>変更文字 (1:左)(&amp;H) :</translation>
    </message>
    <message>
        <source>Changed Chars (2:&amp;right) :</source>
        <translation>変更文字 (2:右)(&amp;R) :</translation>
    </message>
    <message>
        <source>Mark the changed &amp;characters of changed lines</source>
        <translation>変更行の中の変更された文字を示す(&amp;C)</translation>
    </message>
    <message>
        <source>Selected Line : </source>
        <translation>選択行 : </translation>
    </message>
    <message>
        <source>Initalize Colors</source>
        <translation>色を初期化</translation>
    </message>
    <message>
        <source>&amp;Font   of  FileView</source>
        <translation>ファイル ビューのフォント(&amp;F)</translation>
    </message>
    <message>
        <source>FaceName :</source>
        <translation>書体名 :</translation>
    </message>
    <message>
        <source>Size : </source>
        <translation>サイズ : </translation>
    </message>
    <message>
        <source>Initialize Font</source>
        <translation>フォントを初期化</translation>
    </message>
    <message>
        <source>T&amp;ab Order Count : </source>
        <translation>タブ桁数(&amp;A) : </translation>
    </message>
    <message>
        <source>Draw &amp;GRID</source>
        <translation>グリッドを描く(&amp;G)</translation>
    </message>
    <message>
        <source>Grid &amp;Width : </source>
        <translation>グリッド間隔(&amp;W) : </translation>
    </message>
    <message>
        <source>(characters)</source>
        <translation>(文字)</translation>
    </message>
    <message>
        <source>Save &amp;Main Window Position</source>
        <translation>メイン ウィンドウの位置を保存(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Horizontal Split Pane</source>
        <translation>ペインを上下に分割(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Syncronize Horizontal Scroll</source>
        <translation>水平スクロールを同期(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Flicker Off ( Scrolling Slow )</source>
        <translation>ちらつき防止(&amp;F) ( スクロールは低速 )</translation>
    </message>
    <message>
        <source>Abbreviate File&amp;Title Caption</source>
        <translation>ファイル タイトルを省略表示(&amp;T)</translation>
    </message>
    <message>
        <source>Save Vertical Positon On &amp;Refreshing Views</source>
        <translation>再表示で垂直位置を保持(&amp;R)</translation>
    </message>
    <message>
        <source>Margin ( mm )</source>
        <translation>余白 ( mm )</translation>
    </message>
    <message>
        <source>&amp;Left : </source>
        <translation>左(&amp;L) : </translation>
    </message>
    <message>
        <source>&amp;Right : </source>
        <translation>右(&amp;R) : </translation>
    </message>
    <message>
        <source>&amp;Top : </source>
        <translation>上(&amp;T) : </translation>
    </message>
    <message>
        <source>&amp;Bottom : </source>
        <translation>下(&amp;B) : </translation>
    </message>
    <message>
        <source>Initialize Margin</source>
        <translation>余白を初期化</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>フォント(&amp;F)</translation>
    </message>
    <message>
        <source>put out Only &amp;Differences         (applying to Output File for now)</source>
        <translation>相違のみ出力(&amp;D)         (現在は出力ファイルに適用)</translation>
    </message>
    <message>
        <source>Row Bytes of Output File : </source>
        <translation>出力ファイルの行バイト数 : </translation>
    </message>
    <message>
        <source>(comparing File)</source>
        <translation>(ファイル比較)</translation>
    </message>
    <message>
        <source>Use &amp;line filters</source>
        <translation>行フィルタを使う(&amp;L)</translation>
    </message>
    <message>
        <source>( filters in the list : %1 )</source>
        <translation>( 一覧のフィルタ : %1 )</translation>
    </message>
    <message>
        <source>Line Filters</source>
        <translation>行フィルタ</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>正規表現</translation>
    </message>
    <message>
        <source>&amp;Filters :</source>
        <translation>フィルタ(&amp;F) :</translation>
    </message>
    <message>
        <source>&amp;Kind :</source>
        <translation>種類(&amp;K) :</translation>
    </message>
    <message>
        <source>E&amp;xpression :</source>
        <translation>正規表現(&amp;X) :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>上へ(&amp;U)</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>下へ(&amp;D)</translation>
    </message>
    <message>
        <source>Ignore lines matching</source>
        <translation>一致する行を無視</translation>
    </message>
    <message>
        <source>Ignore the matched part</source>
        <translation>一致した部分を無視</translation>
    </message>
    <message>
        <source>Ignore lines matching: such lines are left out of the comparison.
Ignore the matched part: the matched text is removed before the lines are compared.
Entries with an empty expression are removed.</source>
        <translation>一致する行を無視: その行を比較から外します。
一致した部分を無視: 一致した文字列を取り除いてから行を比較します。
正規表現が空のエントリは削除されます。</translation>
    </message>
    <message>
        <source>Line filter %1 is not a valid expression:
%2
%3
(at character %4)</source>
        <translation>行フィルタ %1 は正しい正規表現ではありません:
%2
%3
(%4 文字目)</translation>
    </message>
</context>
</TS>

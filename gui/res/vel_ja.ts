<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>vel</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Compare Fol&amp;ders...</source>
        <translation>フォルダ比較(&amp;D)...</translation>
    </message>
    <message>
        <source>Compare &amp;Files...</source>
        <translation>ファイル比較(&amp;F)...</translation>
    </message>
    <message>
        <source>Set Printe&amp;r</source>
        <translation>プリンタの設定(&amp;R)</translation>
    </message>
    <message>
        <source>Recent File Lists</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;ToolBar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;StatusBar</source>
        <translation>ステータスバー(&amp;S)</translation>
    </message>
    <message>
        <source>Set &amp;Option...</source>
        <translation>オプションの設定(&amp;O)...</translation>
    </message>
    <message>
        <source>Always On &amp;Top</source>
        <translation>常に手前に表示(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Print...&#x9;Ctrl+P</source>
        <translation>印刷(&amp;P)...&#x9;Ctrl+P</translation>
    </message>
    <message>
        <source>Pre&amp;view Print</source>
        <translation>印刷プレビュー(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Save Results To File...&#x9;Ctrl+S</source>
        <translation>比較結果をファイルに保存(&amp;S)...&#x9;Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Prev. Change&#x9;F7</source>
        <translation>前の相違点(&amp;P)&#x9;F7</translation>
    </message>
    <message>
        <source>&amp;Next Change&#x9;F8</source>
        <translation>次の相違点(&amp;N)&#x9;F8</translation>
    </message>
    <message>
        <source>Prev. Change&#x9;F7</source>
        <translation>前の相違点&#x9;F7</translation>
    </message>
    <message>
        <source>Next Change&#x9;F8</source>
        <translation>次の相違点&#x9;F8</translation>
    </message>
    <message>
        <source>Book&amp;Mark at Visible Top Line&#x9;Ctrl+F2</source>
        <translation>表示先頭行にしおり(&amp;M)&#x9;Ctrl+F2</translation>
    </message>
    <message>
        <source>Prev. Mark&#x9;Shift+F2</source>
        <translation>前のしおり&#x9;Shift+F2</translation>
    </message>
    <message>
        <source>Next Mark&#x9;F2</source>
        <translation>次のしおり&#x9;F2</translation>
    </message>
    <message>
        <source>File Top&#x9;Ctrl+Home</source>
        <translation>ファイルの先頭&#x9;Ctrl+Home</translation>
    </message>
    <message>
        <source>&amp;Jump Line&#x9;Ctrl+G</source>
        <translation>指定行へ移動(&amp;J)&#x9;Ctrl+G</translation>
    </message>
    <message>
        <source>Fin&amp;d...&#x9;Ctrl+F</source>
        <translation>検索(&amp;D)...&#x9;Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next&#x9;F3</source>
        <translation>次を検索(&amp;N)&#x9;F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous&#x9;Shift+F3</source>
        <translation>前を検索(&amp;P)&#x9;Shift+F3</translation>
    </message>
    <message>
        <source>File End&#x9;Ctrl+End</source>
        <translation>ファイルの最後&#x9;Ctrl+End</translation>
    </message>
    <message>
        <source>Folder Top&#x9;Ctrl+Home</source>
        <translation>フォルダの先頭&#x9;Ctrl+Home</translation>
    </message>
    <message>
        <source>Folder End&#x9;Ctrl+End</source>
        <translation>フォルダの最後&#x9;Ctrl+End</translation>
    </message>
    <message>
        <source>Show Sub-Folder Contents</source>
        <translation>サブフォルダの内容を表示</translation>
    </message>
    <message>
        <source>Expand Differences</source>
        <translation>差異のあるフォルダを展開</translation>
    </message>
    <message>
        <source>&amp;Compare Properties...</source>
        <translation>プロパティの比較(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Refresh View(Compare Again)&#x9;F5</source>
        <translation>再比較(&amp;R)&#x9;F5</translation>
    </message>
    <message>
        <source>Edit &amp;First File (Left View)</source>
        <translation>第1ファイルを編集(&amp;F) (左)</translation>
    </message>
    <message>
        <source>Edit &amp;Second File (Right View)</source>
        <translation>第2ファイルを編集(&amp;S) (右)</translation>
    </message>
    <message>
        <source>Edit &amp;First Folder (Left View)</source>
        <translation>第1フォルダを編集(&amp;F) (左)</translation>
    </message>
    <message>
        <source>Edit &amp;Second Folder (Right View)</source>
        <translation>第2フォルダを編集(&amp;S) (右)</translation>
    </message>
    <message>
        <source>&amp;Copy&#x9;Ctrl+C</source>
        <translation>コピー(&amp;C)&#x9;Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>新しいウィンドウ(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Cascade Window</source>
        <translation>重ねて表示(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Tile Window</source>
        <translation>並べて表示(&amp;T)</translation>
    </message>
    <message>
        <source>Ta&amp;bbed Windows</source>
        <translation>タブで表示(&amp;B)</translation>
    </message>
    <message>
        <source>Show the comparison windows as tabs</source>
        <translation>比較ウィンドウをタブで表示します</translation>
    </message>
    <message>
        <source>&amp;Arrange Icon</source>
        <translation>アイコンの整列(&amp;A)</translation>
    </message>
    <message>
        <source>Center Splitter</source>
        <translation>分割位置を中央へ</translation>
    </message>
    <message>
        <source>Compare Folders</source>
        <translation>フォルダ比較</translation>
    </message>
    <message>
        <source>Compare Files</source>
        <translation>ファイル比較</translation>
    </message>
    <message>
        <source>BookMark</source>
        <translation>しおり</translation>
    </message>
    <message>
        <source>Prev. Mark</source>
        <translation>前のしおり</translation>
    </message>
    <message>
        <source>Next Mark</source>
        <translation>次のしおり</translation>
    </message>
    <message>
        <source>Refresh(ReCompare)</source>
        <translation>再比較</translation>
    </message>
    <message>
        <source>Prev. Change</source>
        <translation>前の相違点</translation>
    </message>
    <message>
        <source>Next Change</source>
        <translation>次の相違点</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>About Version Infomation</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Printer/Change Setup</source>
        <translation>プリンタの設定を変更</translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation>アプリケーションを終了</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>レディ</translation>
    </message>
    <message>
        <source>  Same  </source>
        <translation>  同一  </translation>
    </message>
    <message>
        <source> Def. 1 </source>
        <translation> 相違 1 </translation>
    </message>
    <message>
        <source> Def. 2 </source>
        <translation> 相違 2 </translation>
    </message>
    <message>
        <source>  None  </source>
        <translation>  なし  </translation>
    </message>
    <message>
        <source>  Move  </source>
        <translation>  移動  </translation>
    </message>
    <message>
        <source>                                </source>
        <translation>                              </translation>
    </message>
    <message>
        <source> Same File</source>
        <translation> 同一ファイル</translation>
    </message>
    <message>
        <source> Defferent File</source>
        <translation> 相違ファイル</translation>
    </message>
    <message>
        <source> Same Folder</source>
        <translation> 同一フォルダ</translation>
    </message>
    <message>
        <source> Defferent Folder</source>
        <translation> 相違フォルダ</translation>
    </message>
    <message>
        <source> (SAME)</source>
        <translation> (同一)</translation>
    </message>
    <message>
        <source> (DIFF)</source>
        <translation> (相違)</translation>
    </message>
    <message>
        <source>[ File Folder ]</source>
        <translation>[ ファイル フォルダ ]</translation>
    </message>
    <message>
        <source>Invalidate Path!</source>
        <translation>パスが無効です!</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source> : 1st Selection</source>
        <translation> : 1番目の選択</translation>
    </message>
    <message>
        <source> : 2nd Selection</source>
        <translation> : 2番目の選択</translation>
    </message>
    <message>
        <source>Set Compared Paths</source>
        <translation>比較するパスの設定</translation>
    </message>
    <message>
        <source>Path&amp;1 : </source>
        <translation>パス&amp;1 : </translation>
    </message>
    <message>
        <source>Path&amp;2 : </source>
        <translation>パス&amp;2 : </translation>
    </message>
    <message>
        <source>Ref...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>パスを入力してください</translation>
    </message>
    <message>
        <source>Invalidate File Name</source>
        <translation>ファイル名が無効です</translation>
    </message>
    <message>
        <source>Invalidate Directory Name</source>
        <translation>フォルダ名が無効です</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>フォルダの選択</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>テキスト ファイル (*.txt)</translation>
    </message>
    <message>
        <source>XML Files (*.xml)</source>
        <translation>XML ファイル (*.xml)</translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation>HTML ファイル (*.html)</translation>
    </message>
    <message>
        <source>Really Abort?</source>
        <translation>本当に中止しますか?</translation>
    </message>
    <message>
        <source>Fail to Save File!</source>
        <translation>ファイルの保存に失敗しました!</translation>
    </message>
    <message>
        <source>Fail to Execute Editor!</source>
        <translation>エディタを起動できません!</translation>
    </message>
    <message>
        <source>Version Infomation (Vel)</source>
        <translation>バージョン情報 (Vel)</translation>
    </message>
    <message>
        <source>Last Update : </source>
        <translation>最終更新 : </translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>%1 文字以内で入力してください。</translation>
    </message>
    <message>
        <source>The compare thread can not be started. Please restart this application.</source>
        <translation>比較スレッドを開始できません。アプリケーションを再起動してください。</translation>
    </message>
    <message>
        <source>The compare thread could not be started. Unknown Error!</source>
        <translation>比較スレッドを開始できませんでした。不明なエラーです!</translation>
    </message>
    <message>
        <source>ToolBar</source>
        <translation>ツールバー</translation>
    </message>
</context>
</TS>

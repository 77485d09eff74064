list(APPEND VEL_GUI_SOURCES
  framework/ChildFrame.cpp
  framework/CmdTarget.cpp
  framework/Dialog.cpp
  framework/DocTemplate.cpp
  framework/Document.cpp
  framework/MainFrameBase.cpp
  framework/MessageBox.cpp
  framework/QtText.cpp
  framework/RecentFileList.cpp
)

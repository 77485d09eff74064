list(APPEND VEL_GUI_SOURCES
  frames/CompareChildFrame.cpp
  frames/LegendStatusBar.cpp
  frames/LockSplitterWnd.cpp
  frames/MainFrame.cpp
  frames/MainMenus.cpp
)

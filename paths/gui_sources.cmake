list(APPEND VEL_GUI_SOURCES
  paths/ComparePathsDlg.cpp
  paths/DropPathEdit.cpp
  paths/PathSelection.cpp
)

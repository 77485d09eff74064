list(APPEND VEL_GUI_SOURCES
  docs/ComVelDoc.cpp
  docs/DirVelDoc.cpp
  docs/FileVelDoc.cpp
  docs/ProgressDlg.cpp
)

list(APPEND VEL_GUI_SOURCES
  views/DirVelView.cpp
  views/FileVelView.cpp
  views/PlainRowsView.cpp
)

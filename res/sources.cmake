list(APPEND VEL_GUI_SOURCES
  res/Translation.cpp
)

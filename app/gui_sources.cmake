list(APPEND VEL_GUI_SOURCES
  app/AboutDlg.cpp
  app/AppCommands.cpp
  app/EditorCommand.cpp
  app/VelApp.cpp
  app/VelDocManager.cpp
)

list(APPEND VEL_CORE_SOURCES
  app/CompareState.cpp
  app/JobMessages.cpp
  app/ProfileStore.cpp
  app/SettingKeys.cpp
  app/Settings.cpp
)
list(APPEND VEL_APP_SOURCES
  app/main.cpp
  app/GuiMain.cpp
)
# The command line and the headless mode.
list(APPEND VEL_CORE_SOURCES
  app/OpenFailure.cpp
)
list(APPEND VEL_APP_SOURCES
  app/CommandLine.cpp
  app/HeadlessFileJob.cpp
  app/HeadlessFolderJob.cpp
  app/HeadlessRun.cpp
)

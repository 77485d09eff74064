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

list(APPEND VEL_PLATFORM_SOURCES
  platform/QtProfileStore.cpp
)

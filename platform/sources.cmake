list(APPEND VEL_PLATFORM_SOURCES
  platform/MimeTypeNames.cpp
  platform/QtProfileStore.cpp
)

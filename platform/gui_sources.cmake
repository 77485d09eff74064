list(APPEND VEL_PLATFORM_SOURCES
  platform/QtPostTarget.cpp
)

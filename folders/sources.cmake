list(APPEND VEL_CORE_SOURCES
  folders/FileIdentity.cpp
)

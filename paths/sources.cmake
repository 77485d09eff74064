list(APPEND VEL_CORE_SOURCES
  paths/CompareKey.cpp
  paths/PathHelpers.cpp
)

list(APPEND VEL_CORE_SOURCES
  engine/BlockAssembly.cpp
  engine/CompareOptions.cpp
  engine/FileCompareJob.cpp
  engine/FileCompareJobIo.cpp
  engine/FileComparison.cpp
  engine/LineEquality.cpp
  engine/LineHashMap.cpp
  engine/Matcher.cpp
  engine/ResultBuilder.cpp
  engine/ResultChecks.cpp
)

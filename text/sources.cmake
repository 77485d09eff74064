list(APPEND VEL_CORE_SOURCES
  text/CodePage.cpp
  text/Detect.cpp
  text/FileLoader.cpp
  text/Cp932Tables.cpp
  text/JapaneseConverters.cpp
  text/LineDecoder.cpp
  text/LineList.cpp
)

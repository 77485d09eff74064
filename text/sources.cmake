list(APPEND VEL_CORE_SOURCES
  text/CodePage.cpp
  text/LineList.cpp
  text/ExpandTabs.cpp
)

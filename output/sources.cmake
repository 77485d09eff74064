list(APPEND VEL_CORE_SOURCES
  output/FileReport.cpp
  output/FolderReport.cpp
  output/ReportOutput.cpp
  output/ReportText.cpp
)

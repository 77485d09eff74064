list(APPEND VEL_CORE_SOURCES
  folders/DirComparison.cpp
  folders/DirPairing.cpp
  folders/DirSort.cpp
  folders/DirTexts.cpp
  folders/ExtFilter.cpp
  folders/FileIdentity.cpp
  folders/FolderJob.cpp
  folders/FolderListing.cpp
  folders/FolderTree.cpp
)

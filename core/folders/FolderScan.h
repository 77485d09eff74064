#pragma once
// The one-level scan of a folder comparison: both sides listed once, paired by key,
// folders judged by the recursive test and files by the readers, rows appended in the
// order the comparison defines (left folders with their partners, right-only folders,
// left files with their partners, right-only files).

namespace vel {

class CDirComparison;
class FolderScanSteps;
struct FolderScanOptions;

// Appends the rows of doc.path1 against doc.path2 and records what could not be read.
// doc.filterList must already hold the parsed filter. False when the steps stopped it.
bool ScanFolders(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps);

} // namespace vel

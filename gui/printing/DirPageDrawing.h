#pragma once
// One printed page of a folder comparison: both listings next to each other in the
// panes' order, with marks, names and, as the width allows, sizes and times, under the
// header with both folder paths, the rules and the page number. The folder document's
// page routine, the print preview and the headless PDF all draw through this.

class QPainter;

namespace vel {

struct CPrintInfo;
struct FolderReportInput;
struct VelSettings;

// Draws page info.m_nCurPage in page units and ends the job on the last page. Reads
// PrintFont, PrintMargin and OnlyDiff of `settings`.
void DrawDirPage(QPainter& painter, CPrintInfo& info, const FolderReportInput& in,
                 const VelSettings& settings);

} // namespace vel

#pragma once
// One printed page of a file comparison: the two sides next to each other, each with
// its line numbers and marks, the grid, the header with both paths, the line filters
// the comparison ran under (first, before the rows), the rules and the page number. The page
// routine of the file document, the print preview and the headless PDF all draw through this.

class QPainter;

namespace vel {

struct CPrintInfo;
struct FileReportInput;
struct VelSettings;

// Draws page info.m_nCurPage in page units and ends the job on the last page. Reads
// PrintFont, PrintMargin, OnlyDiff, GridOn, GridWidth and Numb of `settings`, and the
// tab count and LineNumWidth of `in`.
void DrawFilePage(QPainter& painter, CPrintInfo& info, const FileReportInput& in,
                  const VelSettings& settings);

} // namespace vel

#pragma once
// What the HTML pages of both kinds of comparison share: the document up to the table
// (inline style in the user's colours, a policy that lets the page load and run
// nothing), the header with both paths, the options that shaped the result and the
// counts, and the end of the document.

#include "core/Side.h"

#include <string>
#include <utility>
#include <vector>

namespace vel {

class ReportOutput;
struct VelSettings;

struct HtmlPageHead {
    std::string kind; // "File comparison", "Folder comparison"
    PerSide<std::string> paths;
    // Name and value of each option, and the counts, as plain text.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::pair<std::string, std::string>> counts;
};

// Appends everything before the rows; `css` is the page kind's own style.
void AppendHtmlPageStart(const VelSettings& s, const HtmlPageHead& head, const std::string& css,
                         std::string& out);
// A table head cell for each side's path, spanning that side's `columns` columns.
void AppendHtmlPathCells(const PerSide<std::string>& paths, int columns, std::string& out);
// Closes the table body and what AppendHtmlPageStart opened, and puts the page in place:
// false when that fails or `whole` (every row was written) is false.
bool FinishHtmlPage(ReportOutput& out, bool whole);

// "on" or "off".
const char* OnOff(int flag);

} // namespace vel

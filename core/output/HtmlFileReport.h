#pragma once
// The HTML page of a finished file comparison: one self-contained UTF-8 document that
// shows both sides side by side as the window does (line numbers, the user's row
// colours, the changed characters marked, moved rows linked to their other place and
// back), under a header with both paths, the options that shaped the result and the
// counts. Binary comparisons show their hex rows.

#include <atomic>
#include <string>

namespace vel {

class FileComparison;
class ReportOutput;
struct VelSettings;

// Rows of context around each run of changes under OnlyDiff unless the run asks for
// another number.
constexpr int kDefaultHtmlContext = 3;

struct HtmlFileOptions {
    bool onlyDiff = false; // only the changed rows, with `context` rows around each block
    int context = kDefaultHtmlContext;
    const std::atomic<bool>* cancel = nullptr;
};

// Writes the page to `out` and commits it; false when a write failed or it was
// cancelled. `s` gives the colours, the tab width and the options shown.
bool WriteResultsHtml(const FileComparison& doc, const VelSettings& s, const HtmlFileOptions& o,
                      ReportOutput& out);
// Creates or replaces the page at `path`; false (the file as it was) when it cannot.
bool SaveResultsHtml(const FileComparison& doc, const VelSettings& s, const HtmlFileOptions& o,
                     const std::string& path);

} // namespace vel

#pragma once
// The text and XML reports of a finished folder comparison, over the two entry arrays
// and the display order of the panes. Of an entry they read Name, SizeHigh, SizeLow,
// UpdateTime, IsFile and Status.

#include "core/Side.h"
#include "core/folders/DirItem.h"

#include <atomic>
#include <functional>
#include <string>

namespace vel {

class ReportOutput;

struct FolderReportInput {
    PerSide<std::string> paths;
    PerSide<const CDirItem*> items{}; // rowCount entries each, row-aligned
    int rowCount = 0;
    // Display position j shows items[side][order[side][j]]; null: j itself.
    PerSide<const int*> order{};
    const std::atomic<bool>* cancel = nullptr;
    // The name written for display position j on a side (a path below the compared
    // folder in a tree's report); null: the entry's own Name. Such paths are never cut:
    // the text report's name column widens to the widest.
    std::function<std::string(int j, Side side)> nameOf;
};

// The entry display position j shows on a side.
inline const CDirItem& ReportEntry(const FolderReportInput& in, int j, Side side) {
    const int* order = in.order[side];
    return in.items[side][order ? order[j] : j];
}

// The name display position j shows for entry e on a side ("" for a placeholder).
std::string ReportName(const FolderReportInput& in, int j, Side side, const CDirItem& e);

// The size of an entry as the size column shows it, 14 characters: a file's bytes
// grouped by thousands and right-aligned (the last 14 characters of a longer text), a
// folder's "           ---".
std::string FolderSizeText(const CDirItem& e);

// The narrowest width the folder reports accept.
constexpr int kFolderReportMinChars = 16;

bool WriteFolderResultsText(const FolderReportInput& in, int rowChars, bool onlyDiff,
                            ReportOutput& out);
bool WriteFolderResultsXml(const FolderReportInput& in, bool onlyDiff, ReportOutput& out);

// False at once, creating nothing, when rowChars is 15 or less (also for the XML report,
// which uses no widths), and false when the file cannot be created or written.
bool SaveResultsText(const FolderReportInput& in, const std::string& path, int rowChars,
                     bool onlyDiff);
bool SaveResultsXml(const FolderReportInput& in, const std::string& path, int rowChars,
                    bool onlyDiff);

} // namespace vel

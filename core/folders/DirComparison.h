#pragma once
// The result of a folder comparison and the operations on it: the one-level scan,
// the counting, the status text, the pair text of a row and the row order. The
// folder document of the windows owns one of these; the headless mode uses one on
// its own. Nothing here needs a window.

#include "core/folders/DirItem.h"
#include "core/folders/DirProblem.h"
#include "core/folders/DirTree.h"
#include "core/folders/ExtFilter.h"
#include "core/folders/FolderTree.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace vel {

struct VelSettings;

// The options a comparison reads once, at its start.
struct FolderScanOptions {
    bool checkNestDir = false; // CheckNestDir
    FileJudgeOptions judge;    // CheckCompletely, CheckTimeStamp, ReadBlockBytes
    std::string filterText;    // the selected extension filter text
    // Every level below the top is listed and judged too, its rows kept (the tree
    // view with sub-folders judged, and the recursive reports).
    bool wholeTree = false;
};
FolderScanOptions FolderScanOptionsFrom(const VelSettings& settings);

// Hooks of the scan for the job that runs it.
class FolderScanSteps {
public:
    virtual ~FolderScanSteps() = default;
    // After each left entry of the folder pass and of the file pass: `handled` left
    // entries of this pass so far, `rightCount` right entries of this pass. Returning
    // true stops the scan there.
    virtual bool afterLeftEntry(int handled, int rightCount) = 0;
    // Between the folder pass and the file pass.
    virtual void foldersDone() = 0;
    // After the right-only files have been appended.
    virtual void filesDone() = 0;
    // The flag that aborts the comparison, or null. It is also polled while a
    // sub-folder or a file is being compared, so that an abort ends those early.
    virtual const std::atomic<bool>* abortFlag() const { return nullptr; }
};

// The eight counters of a finished comparison.
struct DirCounters {
    int sameFolders = 0, diffFolders = 0, foldersOnlyIn1 = 0, foldersOnlyIn2 = 0;
    int sameFiles = 0, diffFiles = 0, filesOnlyIn1 = 0, filesOnlyIn2 = 0;
};

class CDirComparison {
public:
    PerSide<std::string> paths; // the compared folders
    // Row-aligned: the top level's rows, then those of every level listed below it.
    PerSide<std::vector<CDirItem>> items;
    std::vector<DirTreeLink> links; // where each row stands in the tree
    int topRows = 0;                // rows of the top level (when linked)
    FolderScanOptions options;      // of the last comparison, for the levels listed later
    DirCounters counters;
    ExtFilterList filterList; // parsed from the filter text of the last comparison
    bool IsSameFolder = false;
    int DiffCount = 0;
    std::string diffText; // " (%d)"; empty until a comparison with differences ended
    int rowCount = 0;     // top-level rows of the last finished comparison
    int sortColumn = 0;   // 0..6
    bool sortAscending = true;
    std::optional<Side> sortSide; // none before the first sort
    // What the last comparison could not read, in the order it was met. Each made its
    // row different (a top folder that cannot be listed gives an empty side); with any
    // problem the folders are never the same.
    DirProblemList problems;
    // Folders of the tree not entered because a link leads back to a folder above them
    // (full paths, on the side that loops); their rows stand, judged by the links' text.
    std::vector<std::string> loops;

    // Empties both lists, the problems, the paths and the row count and clears
    // IsSameFolder; the counters, DiffCount and the difference text keep their values.
    void DeleteContents();

    // Compares the two paths into the lists and counts the result. Returns false
    // when the steps stopped it: the rows so far stay, nothing is counted.
    bool CompareFolders(const FolderScanOptions& options, FolderScanSteps& steps);

    // The rows of the top level: the first TopRowCount() rows.
    int TopRowCount() const { return links.empty() ? int(items[Side::Left].size()) : topRows; }

    // " Same Folder", or " Defferent Folder" followed by the difference text.
    std::string StatusText() const;

    // The compare key of row `row` for opening it as a new comparison; "" when either
    // side is a placeholder or the row does not exist.
    std::string PairText(int row) const;
    // The two paths of that key; false (both empty) where PairText is "".
    bool PairPaths(int row, std::string& first, std::string& second) const;

    // A column click in view `side`: the same column in the same view turns the
    // direction, any other click sorts ascending by the clicked column.
    void ClickSortColumn(int column, Side side);
    // Rows in `order` sorted by this side's records under the current sort column and
    // direction; the sort side becomes `side`.
    std::vector<int> SortRows(const std::vector<int>& order, Side side);
    // The row order a newly opened window shows: by Name, ascending, on the first
    // side, folders before files.
    std::vector<int> InitialRowOrder() const;

private:
    void CountResult();
};

} // namespace vel

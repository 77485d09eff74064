#pragma once
// The document of a folder comparison: owns the folder job's result (both row-aligned
// entry lists, the counters, the sort state), runs the job on the worker, turns its
// end into view updates and answers the views, the status pane and Refresh.

#include "core/folders/DirTree.h"
#include "gui/documents/ComVelDoc.h"

#include <memory>
#include <string>
#include <vector>

namespace vel {

class CDirComparison;
struct DirProblem;
using DirProblemList = std::vector<DirProblem>;
struct FolderReportInput;
struct CDirItem;

class CDirVelDoc : public CComVelDoc {
public:
    explicit CDirVelDoc(DocHost& host);
    ~CDirVelDoc() override;

    void OnCompareDone(JobEnd end) override;
    // A level that could not be listed stays closed; a whole comparison closes.
    void OnCompareNotStarted() override;
    bool BeginCompareThread() override;
    bool SaveResultsText(const std::string& path, int rowChars, bool onlyDiff) override;
    bool SaveResultsXml(const std::string& path, int rowChars, bool onlyDiff) override;
    bool SaveResultsHtml(const std::string& path, bool onlyDiff) override;
    int GetSaveRowChars() const override;
    void PrintPage(QPainter& painter, CPrintInfo& info) override;

    void DeleteContents() override;

    // One side of display row `row`.
    const CDirItem& Item(Side side, int row) const;
    std::string StatusText() const override;
    const CDirComparison& Data() const { return *data_; }

    // Row j of the panes shows entry DisplayOrder()[j] of both lists.
    const std::vector<int>& DisplayOrder() const { return displayOrder_; }
    // The list index of display row `row`, or -1.
    int IndexOf(int row) const;
    // True when either side of display row `row` is not the same.
    bool RowDiffers(int row) const;
    // The rows in list order (what rebuilding the panes' rows starts from).
    void ResetDisplayOrder();
    // Sorts the display order by side `side`'s records under the current sort column
    // and direction; the sort side becomes `side`.
    void SortDisplayOrder(Side side);
    CDirComparison& Data() { return *data_; }

    // Tree mode (Option/FolderTree): a folder row opens to show its level's rows under
    // it, in both panes. What is open is the document's; the panes show it.
    bool TreeMode() const;
    // Switches tree mode; a comparison whose sub-folders are judged is run again when
    // the tree needs levels it did not list. True when the rows changed.
    bool SetTreeMode(bool on);
    // The depth of display row `row` (0 at the top).
    int DepthOf(int row) const;
    enum class Expander { None, Closed, Open };
    Expander ExpanderOf(int row) const;
    // Opens or closes the folder of display row `row`, listing its level first when it
    // has not been read (with `all`, everything below it too, all opened). True when
    // the rows changed.
    bool SetRowOpen(int row, bool open, bool all = false);
    // Opens every folder that holds a difference anywhere below it.
    bool ExpandDifferences();
    // Differing rows among those shown.
    int ShownDifferences() const;

protected:
    void ShowResult() override;

private:
    // What the report writers read of this document.
    FolderReportInput ReportInput() const;

    std::unique_ptr<CDirComparison> data_;
    // Row j of the panes shows entry displayOrder_[j] of both sides: by name, folders
    // first, as a newly opened window shows them.
    std::vector<int> displayOrder_;
    std::vector<char> open_; // per list index: the folder row is open in tree mode
    // The open folders' paths (first side) across a Refresh, opened again when listed.
    std::vector<std::string> reopen_;
    void BuildTreeOrder();
    // A level listed on the worker behind the progress window (index -1: none), and
    // what the comparison held before it, which an abort goes back to.
    struct Listing {
        int index = -1;
        bool whole = false;
        std::size_t rows = 0, problems = 0, loops = 0;
        std::vector<DirTreeLink> links;
    };
    Listing listing_;
    void EndListing(JobEnd end);
    void ReopenFolders();
    // Names what could not be read, once the rows are on screen.
    static void ShowProblems(const DirProblemList& problems);
    // Names the loops found from the `from`-th on, once the rows are on screen.
    void ShowLoops(std::size_t from);
    bool ListRow(int index, bool whole);
};

} // namespace vel

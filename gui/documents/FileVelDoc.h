#pragma once
// The document of a file comparison: owns the engine's result for one pair of files
// (the loaded lines and the row arrays, taken over as they are), runs the comparison
// job on the worker, turns its end into view updates and answers the views, the
// status pane and Refresh. With Ctrl held, opening only tells whether the two files
// are byte for byte identical.

#include "core/Side.h"
#include "core/engine/ResultRows.h"
#include "core/engine/RowMarks.h"
#include "core/engine/RowSource.h"
#include "core/settings/Settings.h"
#include "gui/documents/ComVelDoc.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace vel {

class FileComparison;
class MergeSides;
struct FileReportInput;

class CFileVelDoc : public CComVelDoc {
public:
    explicit CFileVelDoc(DocHost& host);
    ~CFileVelDoc() override;

    bool IsFileCompare() const override { return true; }
    void OnCompareDone(JobEnd end) override;
    bool BeginCompareThread() override;
    bool SaveResultsText(const std::string& path, int rowChars, bool onlyDiff) override;
    bool SaveResultsXml(const std::string& path, int rowChars, bool onlyDiff) override;
    bool SaveResultsHtml(const std::string& path, bool onlyDiff) override;
    int GetSaveRowChars() const override;
    void PrintPage(QPainter& painter, CPrintInfo& info) override;
    // Opens Compare Lines for row1 of the first side and row2 of the second; false
    // (and nothing shown) when either row is out of range.
    virtual bool ShowCompareLines(int row1, int row2);

    bool OnOpenDocument(const std::string& key) override;
    void DeleteContents() override;

    // The result as the views read it: row `row` of one side (an empty row out of
    // range), a binary row's text formatted into `text`; and all rows.
    ResultRow Row(Side side, int row, RowText& text) const;
    RowSource Rows() const;
    std::string StatusText() const override;
    // What the two files were read as, for the status bar ("" in binary analysis).
    QString ReadText() const;
    const FileComparison& Data() const { return *data_; }

    // What the panes change and ask: the moves end in SetTopLine(frame, row).
    void PrevChange(int row, CMDIChildWnd* frame);
    void NextChange(int row, CMDIChildWnd* frame);
    void PrevMark(int row, CMDIChildWnd* frame);
    void NextMark(int row, CMDIChildWnd* frame);
    bool IsBinary() const;
    // The largest number a row of either side shows (line number, or byte offset as
    // its unsigned value); worked out once per result.
    int LargestRowNumber() const;
    // The changed characters of row `row`, null when the row has none or the marks are
    // switched off (InlineDiff); made on first use and kept with the result.
    const CharDiff* CharMarks(int row) const;
    // Rows of one side.
    int SideRowCount(Side side) const;
    const std::vector<ResultBlock>& SideBlocks(Side side) const;
    bool IsBookmarked(int row) const;
    void ToggleBookmark(int row);
    void ClearBookmarks();
    // The selection flags of the rows; rows out of range are ignored.
    void SetSelected(Side side, int row, bool on);
    void ClearSelection(Side side);
    bool HasSelection(Side side) const;

    // The read mode a side is read in: the one Reload As chose for this window, else the
    // settings'.
    int ReadModeOf(Side side) const;
    // Reads the side again in `mode` (0..15) and compares again; the settings are not
    // written. Changes not saved are asked about first.
    void ReloadSideAs(Side side, int mode);

    // Find (FileVelFind.cpp): the first row from `from` on, stepping down or up and
    // going round the ends, whose line on either side holds `what` (internal code
    // page); -1 when no line does.
    int FindRow(const std::string& what, bool matchCase, int from, bool forward) const;

    // Merging (FileVelMerge.cpp). Why the sides cannot be changed, empty when they can.
    QString MergeBlockedReason() const;
    // The status bar's word on sides that look binary while read as text; "" for none.
    QString BinaryHint() const;
    bool CanMerge() const { return MergeBlockedReason().isEmpty(); }
    // The row the block commands act on: the block the last move went to, or the row
    // last clicked; -1 when neither happened since the last result.
    int CaretRow() const { return caretRow_; }
    void SetCaretRow(int row) { caretRow_ = row; }
    // Copies the change block at `row` (or every block) to side `to`, compares the
    // sides again and shows the new result; false when nothing was copied.
    bool CopyBlock(int row, Side to);
    bool CopyAll(Side to);
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();
    bool SideModified(Side side) const;
    bool IsModified() const override;
    // Saves every changed side; false when one was not saved.
    bool SaveChanges();
    // Asks for a name and saves the side there; false when cancelled or not saved.
    bool SaveSideAs(Side side);
    // Before the document's changes would go (closing, Refresh, exit): asks Save,
    // Discard or Cancel. True when the caller may go on.
    bool SaveModified() override;

protected:
    void ShowResult() override;

private:
    // The worker's body: the whole job under the comparison lock.
    void CompareThreadProc(const VelSettings& s);
    void UpdateRowCounts();
    // What the report writers read of this document.
    FileReportInput ReportInput() const;

    // Merging. The sides are taken over at the first change; false when they cannot be.
    bool BeginMerge();
    void CompareSidesAgain(int caretSide, int caretLine);
    bool SaveSideTo(Side side, const std::string& target);
    void AfterSave(Side side, const std::string& target);
    void ClearMerge();

    // The settings of this window's comparisons: the read modes Reload As chose.
    VelSettings JobSettings() const;

    std::unique_ptr<FileComparison> data_;
    PerSide<int> readModes_{-1, -1}; // -1: the settings' mode
    mutable RowMarkCache marks_;
    std::unique_ptr<MergeSides> merge_;
    int caretRow_ = -1;
    bool discarded_ = false;
    mutable std::int64_t largestRowNumber_ = -1; // -1: not worked out yet
    mutable QString readText_;
    mutable bool readTextMade_ = false;
};

} // namespace vel

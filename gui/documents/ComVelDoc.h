#pragma once
// The common base of both kinds of comparison document: the two paths, the row
// counts, the top row and horizontal position shared by the views, the opening of a
// compare key (which runs the comparison behind the progress window), Save Results
// Refresh and drops on a view.

#include "core/Side.h"
#include "core/jobs/JobContext.h"
#include "gui/framework/Document.h"

#include <QString>

class QPainter;

#include <cstdint>
#include <functional>
#include <string>

namespace vel {

class DocHost;
class CMDIChildWnd;
struct CPrintInfo;

class CComVelDoc : public CDocument {
public:
    explicit CComVelDoc(DocHost& host);

    // What each kind of comparison document fills in: the job, its end, the reports.
    virtual bool StartCompare(const std::string& first, const std::string& second);
    virtual bool IsFileCompare() const { return false; }
    // The job's end, as the progress window received it (an abort confirmed after the
    // job finished counts as aborted).
    virtual void OnCompareDone(JobEnd end);
    virtual void OnCompareProgress(int percent);
    virtual bool BeginCompareThread() { return false; }
    // BeginCompareThread could not start the worker (the user has been told): the
    // windows close, with nothing shown as a result. Called by the progress window
    // once its own event loop runs, so that the close comes after the window ends.
    virtual void OnCompareNotStarted();
    virtual bool SaveResultsText(const std::string& path, int rowChars, bool onlyDiff);
    virtual bool SaveResultsXml(const std::string& path, int rowChars, bool onlyDiff);
    // The page of the comparison, for a person to read (rows of context under onlyDiff).
    virtual bool SaveResultsHtml(const std::string& path, bool onlyDiff);
    virtual int GetSaveRowChars() const { return 0; }
    // Draws page info.m_nCurPage of the printout in page units (1/160 inch) and ends
    // the job on the last page. The base prints one blank page.
    virtual void PrintPage(QPainter& painter, CPrintInfo& info);

    void DeleteContents() override;
    bool OnOpenDocument(const std::string& key) override;
    void SetPathName(const std::string& key, bool addToRecentList = true) override;

    // Compares the same pair again and shows the new result, at the old position
    // when the settings keep it.
    void Refresh();
    // The status pane's text for the result.
    virtual std::string StatusText() const { return std::string(); }

    void SetTopLine(CMDIChildWnd* frame, int row);
    // New colours, fonts or options: the views draw again (file: RowsChanged; folder:
    // RememberTop, RowsChanged, SortAgain and RestoreTop, so that the rows are rebuilt
    // and sorted at the same place).
    void RedrawForNewSettings();
    // Dropped paths on the view of `side`: opens the comparison they make with this
    // document's other path (one path replaces the side's own). False when nothing opened.
    bool CompareDropped(int count, const std::string& first, const std::string& second, Side side);
    // Save Results: the save dialog, then the text or XML writer by the extension.
    void OnFileSave();
    // Save Results to a chosen path (the part after the dialog).
    bool SaveResultsTo(const std::string& path);

    const std::string& Path(Side side) const { return paths_[side]; }
    const std::string& FirstPath() const { return Path(Side::Left); }
    const std::string& SecondPath() const { return Path(Side::Right); }
    DocHost& Host() const { return host_; }
    // Set once the document asked for its windows to close (aborted, failed).
    bool IsClosing() const { return closing_; }
    // Shows `text` in the status bar's message pane as this comparison's message: it
    // goes with the document, unless something else was shown there since.
    void ShowStatusMessage(const QString& text);
    // The message last shown so (empty when none): the frame shows it again when this
    // comparison's window becomes the active one.
    const QString& StatusMessage() const { return statusMessage_; }

    std::int32_t rowCount = 0;
    PerSide<std::int32_t> lineCounts{};
    std::int32_t topRow = 0;
    std::int32_t horzPos = 0;

protected:
    void SetPaths(const std::string& first, const std::string& second);
    // Posts the close command for this document's windows.
    void RequestClose();
    // Tells the views that a new result is in.
    virtual void ShowResult() {}
    // Runs the comparison job on the worker. When no worker can start, tells the user
    // `failure` and returns false: the progress window then ends the comparison
    // through OnCompareNotStarted.
    bool StartCompareWorker(std::function<void()> job, const QString& failure);

private:
    DocHost& host_;
    PerSide<std::string> paths_;
    bool closing_ = false;
    QString statusMessage_;
    // The paths Refresh opens the document again with.
    struct Reopening {
        bool active = false;
        std::string first, second;
    } reopening_;
};

} // namespace vel

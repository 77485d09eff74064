#include "core/folders/FolderJob.h"

#include "core/folders/DirComparison.h"

namespace vel {
namespace {

class JobSteps : public FolderScanSteps {
public:
    bool afterLeftEntry(int handled, int rightCount) override {
        // The value passes 100 when the left side has more entries than the right.
        if (rightCount != 0)
            PostProgress(WM_APP_COMPARE_PROGRESS,
                         std::intptr_t(100 * std::int64_t(handled) / rightCount));
        return g_bAbortCompare.load();
    }
    // The full bar between the passes is left to the progress window to show: a pause
    // here would only hold the comparison up (and a headless run has no bar).
    void foldersDone() override {
        PostProgress(WM_APP_COMPARE_PROGRESS, 100);
        PostProgress(WM_APP_COMPARE_PROGRESS, 0);
    }
    void filesDone() override { PostProgress(WM_APP_COMPARE_PROGRESS, 0); }
    const std::atomic<bool>* abortFlag() const override { return &g_bAbortCompare; }
};

} // namespace

CompareEnd RunFolderJob(CDirComparison& doc, const VelSettings& settings) {
    // The end is posted while the lock is still held, so that the receiver, which
    // takes the lock before it reads the result, always sees it complete.
    std::lock_guard<std::mutex> lock(g_csCompare);
    PostProgress(WM_APP_COMPARE_PROGRESS, 0);
    JobSteps steps;
    CompareEnd end = doc.CompareFolders(FolderScanOptionsFrom(settings), steps) ? kCompareFinished
                                                                                : kCompareAborted;
    PostProgress(WM_APP_COMPARE_DONE, end);
    return end;
}

} // namespace vel

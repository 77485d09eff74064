#include "core/folders/FolderJob.h"

#include "core/folders/DirComparison.h"

#include <new>
#include <system_error>

#include <cstdint>

namespace vel {
namespace {

class JobSteps : public FolderScanSteps {
public:
    explicit JobSteps(const JobContext& job) : job_(job) {}
    bool afterLeftEntry(int handled, int rightCount) override {
        // The value passes 100 when the left side has more entries than the right.
        if (rightCount != 0)
            job_.report(static_cast<int>(100 * std::int64_t(handled) / rightCount));
        return job_.aborted();
    }
    // The full bar between the passes is left to the progress window to show: a pause
    // here would only hold the comparison up (and a headless run has no bar).
    void foldersDone() override {
        job_.report(100);
        job_.report(0);
    }
    void filesDone() override { job_.report(0); }
    const std::atomic<bool>* abortFlag() const override { return job_.abort; }

private:
    const JobContext& job_;
};

} // namespace

const char* const kNotEnoughMemoryFoldersText =
    "Abort Compare : not enough memory to compare these folders.";

JobEnd RunFolderJob(CDirComparison& doc, const VelSettings& settings, const JobContext& job,
                    bool wholeTree) {
    job.report(0);
    JobEnd end = JobEnd::Failed;
    try {
        JobSteps steps(job);
        FolderScanOptions options = FolderScanOptionsFrom(settings);
        options.wholeTree = options.wholeTree || wholeTree;
        end = doc.CompareFolders(options, steps) ? JobEnd::Finished : JobEnd::Aborted;
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) { // a reader thread that could not start
    }
    if (end == JobEnd::Failed) {
        // What the scan had made is dropped, so that the memory is there for the message.
        doc.items[Side::Left] = {};
        doc.items[Side::Right] = {};
        doc.links = {};
        doc.topRows = 0;
        doc.problems = {};
        doc.rowCount = 0;
        job.message(kNotEnoughMemoryFoldersText);
    }
    return job.end(end);
}

} // namespace vel

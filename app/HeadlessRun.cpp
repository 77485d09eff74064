#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/HeadlessJobs.h"
#include "core/Side.h"
#include "core/engine/CompareOptions.h"
#include "core/output/PatchReport.h"
#include "core/output/ReportOutput.h"
#include "core/paths/CompareKey.h"
#include "core/paths/OpenFailure.h"
#include "core/paths/PathHelpers.h"
#include "core/paths/SystemNames.h"
#include "core/settings/ProfileStore.h"
#include "core/settings/Settings.h"
#include "gui/printing/PdfPages.h"

#include "core/text/VisibleText.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vel {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Also the comparison's abort flag.
extern "C" void OnInterrupt(int) {
    g_interrupted.store(true);
}

// SIGINT and SIGTERM abort the comparison (a second one ends the program at once).
// A signal the caller ignores (a background job of a shell) stays ignored; a blocked
// one is unblocked, since the worker inherits the mask and would never see it.
class InterruptGuard {
public:
    InterruptGuard() {
        install(SIGINT, oldInt_);
        install(SIGTERM, oldTerm_);
    }
    ~InterruptGuard() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }

private:
    static void install(int signo, struct sigaction& old) {
        sigaction(signo, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            return;
        struct sigaction sa = {};
        sa.sa_handler = OnInterrupt;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(signo, &sa, nullptr);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signo);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
    struct sigaction oldInt_, oldTerm_;
};

// The progress sink of the headless mode: queues what the worker reports for the
// main thread, which shows the progress on standard error when that is a terminal.
class QueueProgress : public ProgressSink {
public:
    void progress(int percent) override { push({false, percent, JobEnd::Finished}); }
    void ended(JobEnd end) override { push({true, 0, end}); }
    // Waits for the end of the job and returns it; shows progress meanwhile. A worker
    // that returned without reporting its end counts as failed.
    JobEnd waitForEnd(bool showProgress, const std::atomic<bool>& workerReturned) {
        int lastPercent = -1;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            bool returned = workerReturned.load();
            ready_.wait_for(lock, std::chrono::milliseconds(200),
                            [this] { return !queue_.empty(); });
            if (queue_.empty() && returned)
                return JobEnd::Failed;
            while (!queue_.empty()) {
                Report r = queue_.front();
                queue_.pop_front();
                if (r.isEnd) {
                    if (showProgress && lastPercent >= 0)
                        std::fputs("\r\033[K", stderr);
                    return r.end;
                }
                if (showProgress && r.percent != lastPercent) {
                    lastPercent = r.percent;
                    std::fprintf(stderr, "\rvel: comparing... %d%%", lastPercent);
                    std::fflush(stderr);
                }
            }
        }
    }

private:
    struct Report {
        bool isEnd;
        int percent;
        JobEnd end;
    };
    void push(Report r) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(r);
        }
        ready_.notify_one();
    }
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Report> queue_;
};

// Messages reach a terminal: a control character in them (from a file name, say) is
// shown as its picture, never sent raw. Parts that come from outside are made visible
// whole (Visible) before they are put into a message, so they cannot add lines either.
void PrintError(const std::string& text) {
    std::fprintf(stderr, "vel: %s\n", NameToSystem(VisibleMessage(text)).c_str());
}

// Text for standard error, which shows it in the locale's encoding.
void PrintText(const std::string& text) {
    std::fprintf(stderr, "%s\n", NameToSystem(VisibleMessage(text)).c_str());
}

std::string Visible(const std::string& text) {
    return VisibleText(text);
}

std::string Reason(int error) {
    return std::strerror(error);
}

// Why the report file cannot be written; the folder when it is the folder that refuses
// the new file (the file itself may well be writable).
std::string OutputRefusal(const std::string& output, const std::string& folder, int error) {
    std::string text = "Fail to Save File!\n" + Visible(output) + ": ";
    if (!folder.empty())
        text += "its folder " + Visible(folder) + " does not take a new file: ";
    return text + Reason(error);
}

// Why a file of a comparison that could not be read fails to open, for each that does,
// with its side: "[1] PATH: Permission denied".
std::string ReadProblems(const std::string& path1, const std::string& path2) {
    const std::string lines = SideProblemLines(path1, path2, true);
    return lines.empty() ? lines : "\n" + lines;
}

// The windows' failed-to-open text, each part made visible, and the reasons after it.
std::string OpenFailureMessage(const std::string& key, const std::string& path1,
                               const std::string& path2) {
    std::string text = Visible(key) + "\n\n" + kFailedToOpenDocument + "\n\n";
    for (const std::string* p : {&path1, &path2})
        if (!PathExists(*p))
            text += "Invalidate Path! : " + Visible(*p) + "\n";
    return text + OpenFailureReasons(path1, path2);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(NameToSystem(a).c_str(), &sa) == 0 && ::stat(NameToSystem(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// --output must not name an input (directly or through a link), nor a place inside a
// compared folder (at any depth, through links: the report would replace or add an
// entry of the comparison), and must be a file that the user may write, before the
// comparison starts: it may run a long time.
bool CheckOutput(const CommandLine& cl, const std::string& path1, const std::string& path2) {
    if (!cl.hasOutput)
        return true;
    if (SameFile(cl.output, path1) || SameFile(cl.output, path2)) {
        PrintError("--output names one of the inputs, which the report would overwrite: " +
                   Visible(cl.output));
        return false;
    }
    for (const std::string* folder : {&path1, &path2})
        if (IsExistingFolder(*folder) && IsInsideFolder(cl.output, *folder)) {
            PrintError("--output names a place inside a compared folder, whose entries the "
                       "report would change: " +
                       Visible(cl.output) + " (in " + Visible(*folder) + ")");
            return false;
        }
    std::string folder;
    if (const int error = ReportOutput::CheckTarget(cl.output, &folder)) {
        PrintError(OutputRefusal(cl.output, folder, error));
        return false;
    }
    return true;
}

// A patch is made of the rows, so the rows must pair only lines of equal bytes.
bool CheckPatchOptions(const VelSettings& s) {
    const std::string blocker = PatchBlocker(s);
    if (blocker.empty())
        return true;
    PrintError("--report=patch cannot be made under " + blocker +
               ": it counts lines that differ as equal or leaves lines out, so a patch "
               "could not turn the first file into the second");
    return false;
}

// --filter and --filter-part replace the stored list for this run and turn it on. The
// list in force is checked whole before anything is compared: one bad expression refuses
// the run, it is never applied in part.
bool ApplyRunFilters(const CommandLine& cl, VelSettings& s) {
    const CodePage& cp = InternalCodePage();
    if (!cl.filters.empty()) {
        std::vector<LineFilter> filters = cl.filters;
        for (LineFilter& f : filters)
            f.pattern = cp.toUtf8(f.pattern);
        s.LineFilters = cp.fromUtf8(FormatLineFilterList(filters));
        s.UseLineFilters = 1;
    }
    const std::vector<LineFilter> filters = LineFiltersInForce(s);
    const std::optional<LineFilterError> e = CheckLineFilters(filters);
    if (!e)
        return true;
    const char* where = cl.filters.empty() ? "Option/LineFilters" : "--filter/--filter-part";
    PrintError("invalid line filter (" + std::string(where) + ", " + DescribeLineFilterError(*e) +
               "): " + Visible(cp.fromUtf8(filters[e->entry].pattern)));
    return false;
}

bool LoadRunSettings(const CommandLine& cl, ProfileStore& store, VelSettings& s) {
    LoadSettings(store, s);
    // An empty range the store already holds is the user's own choice, as in the windows;
    // one that the overrides make is a mistake on the command line.
    const bool storedRangesOk = CheckSettingRanges(s);
    for (const auto& o : cl.overrides) {
        std::string error;
        if (!ApplySettingOverride(s, o.first, o.second, &error)) {
            PrintError(error.empty() ? "cannot set " + o.first : error);
            return false;
        }
    }
    std::string error;
    if (storedRangesOk && !CheckSettingRanges(s, &error)) {
        PrintError(error);
        return false;
    }
    return ApplyRunFilters(cl, s);
}

// The job's messages go to standard error, and the run goes on.
class StderrMessages : public MessageSink {
public:
    void show(const std::string& text) override {
        PrintError(text);
        told_.store(true);
    }
    // Whether the job has said why it failed (memory, a read error).
    bool told() const { return told_.load(); }

private:
    std::atomic<bool> told_{false};
};

// Runs the job on a worker thread, as the progress window does, and waits for its end.
JobEnd RunJob(HeadlessComparison& comparison, const VelSettings& s, MessageSink& messages) {
    QueueProgress progress;
    const JobContext job{&g_interrupted, &progress, &messages};
    std::atomic<bool> returned{false};
    std::thread worker;
    try {
        worker = std::thread([&] {
            comparison.run(s, job);
            returned.store(true);
        });
    } catch (const std::system_error&) {
        messages.show("Abort Compare : not enough memory to start the comparison.");
        return JobEnd::Failed;
    }
    JobEnd end = progress.waitForEnd(isatty(STDERR_FILENO) == 1, returned);
    worker.join();
    return end;
}

int ReportFailure(const CommandLine& cl, const ReportOutput& out) {
    if (cl.hasOutput && out.error() != 0) {
        PrintError(OutputRefusal(cl.output, out.refusingFolder(), out.error()));
        return kExitTrouble;
    }
    std::string text = std::string("Fail to Save File!") + "\n" +
                       (cl.hasOutput ? Visible(cl.output) : std::string("(standard output)"));
    if (out.error() != 0)
        text += ": " + Reason(out.error());
    PrintError(text);
    return kExitTrouble;
}

} // namespace

int RunHeadless(const CommandLine& given, ProfileStore& store) {
    CommandLine cl = given;
    cl.output = NameFromSystem(given.output); // held in the internal code page from here
    VelSettings settings;
    if (!LoadRunSettings(cl, store, settings))
        return kExitTrouble;

    // Names from the command line are the file system's bytes. The two paths stay two
    // strings: a name may hold the key's separator.
    const std::string cwd = CurrentFolder();
    const std::string path1 = NormalizeFullPath(NameFromSystem(cl.paths[0]), cwd);
    const std::string path2 = NormalizeFullPath(NameFromSystem(cl.paths[1]), cwd);
    const std::string key = JoinCompareKey(path1, path2);
    std::unique_ptr<HeadlessComparison> comparison;
    if (IsComparableFile(path1) && IsComparableFile(path2))
        comparison = MakeFileComparison(path1, path2);
    else if (IsExistingFolder(path1) && IsExistingFolder(path2))
        comparison = MakeFolderComparison(path1, path2, cl.recursive);
    if (!comparison) {
        PrintText(OpenFailureMessage(key, path1, path2));
        return kExitTrouble;
    }
    if (!CheckOutput(cl, path1, path2))
        return kExitTrouble;
    if (cl.report == ReportKind::Patch && !CheckPatchOptions(settings))
        return kExitTrouble;

    // The pages need fonts and a painter, on no display.
    std::unique_ptr<OffscreenGui> gui;
    if (cl.report == ReportKind::Pdf)
        gui = std::make_unique<OffscreenGui>();
    InterruptGuard interrupts;
    StderrMessages messages;
    const JobEnd end = RunJob(*comparison, settings, messages);
    if (g_interrupted.load() || end == JobEnd::Aborted) {
        PrintError("Comparison aborted.");
        return kExitTrouble;
    }
    if (end != JobEnd::Finished && messages.told())
        return kExitTrouble;
    if (end != JobEnd::Finished) {
        PrintText(CompareFailureText(Visible(path1), Visible(path2)) + ReadProblems(path1, path2));
        return kExitTrouble;
    }
    // What each side was read as, so that replacement characters in a report have their
    // cause and remedy beside them.
    if (const std::string note = comparison->readNote(settings); !note.empty())
        PrintError(note);
    // The report file (and its temporary sibling) is created only now, so that a report
    // written into a compared folder is not part of the comparison.
    ReportOutput out;
    if (!cl.hasOutput)
        out.attach(STDOUT_FILENO);
    else if (!out.openFile(cl.output))
        return ReportFailure(cl, out);
    out.setCancelFlag(&g_interrupted);
    bool written = false;
    try {
        written = comparison->writeReport(cl, settings, out);
    } catch (const std::bad_alloc&) {
        PrintError("Fail to Save File!\nnot enough memory to make the report.");
        return kExitTrouble;
    }
    if (!written) {
        if (g_interrupted.load()) {
            PrintError("Comparison aborted.");
            return kExitTrouble;
        }
        if (!comparison->reportProblem().empty()) {
            PrintError(comparison->reportProblem());
            return kExitTrouble;
        }
        return ReportFailure(cl, out);
    }
    for (const std::string& text : comparison->notes())
        PrintError(text);
    // After the report, which marks those rows different.
    const std::vector<std::string> unreadable = comparison->unreadable();
    for (const std::string& text : unreadable)
        PrintError("cannot read " + text);
    if (!unreadable.empty())
        return kExitTrouble;
    return comparison->foundDifferences() ? kExitDifferent : kExitSame;
}

} // namespace vel

#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/HeadlessJobs.h"
#include "core/output/ReportOutput.h"
#include "core/paths/CompareKey.h"
#include "core/paths/OpenFailure.h"
#include "core/paths/PathHelpers.h"
#include "core/settings/CompareState.h"
#include "core/settings/JobMessages.h"
#include "core/settings/ProfileStore.h"
#include "core/settings/Settings.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace vel {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int) {
    g_interrupted.store(true);
    g_bAbortCompare.store(true);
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

// The progress target of the headless mode: queues what the worker posts for the
// main thread, which shows the progress on standard error when that is a terminal.
class QueueTarget : public PostTarget {
public:
    void post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({message, wParam, lParam});
        }
        ready_.notify_one();
    }
    // Waits for the end of the job and returns its code; shows progress meanwhile. A
    // worker that returned without posting its end counts as failed.
    int waitForDone(bool showProgress, const std::atomic<bool>& workerReturned) {
        int lastPercent = -1;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            bool returned = workerReturned.load();
            ready_.wait_for(lock, std::chrono::milliseconds(200),
                            [this] { return !queue_.empty(); });
            if (queue_.empty() && returned)
                return kCompareFailed;
            while (!queue_.empty()) {
                PostedMessage m = queue_.front();
                queue_.pop_front();
                if (m.message == WM_APP_COMPARE_DONE) {
                    if (showProgress && lastPercent >= 0)
                        std::fputs("\r\033[K", stderr);
                    return static_cast<int>(m.wParam);
                }
                if (m.message == WM_APP_COMPARE_PROGRESS && showProgress &&
                    m.wParam != lastPercent) {
                    lastPercent = static_cast<int>(m.wParam);
                    std::fprintf(stderr, "\rvel: comparing... %d%%", lastPercent);
                    std::fflush(stderr);
                }
            }
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<PostedMessage> queue_;
};

void PrintError(const std::string& text) {
    std::fprintf(stderr, "vel: %s\n", text.c_str());
}

bool LoadRunSettings(const CommandLine& cl, ProfileStore& store, VelSettings& s) {
    LoadSettings(store, s);
    for (const auto& o : cl.overrides) {
        std::string error;
        if (!ApplySettingOverride(s, o.first, o.second, &error)) {
            PrintError(error.empty() ? "cannot set " + o.first : error);
            return false;
        }
    }
    return true;
}

// Runs the job on a worker thread, as the progress window does, and waits for its end.
int RunJob(HeadlessComparison& comparison, const VelSettings& s) {
    QueueTarget target;
    ScopedProgressTarget installed(&target);
    g_bAbortCompare.store(g_interrupted.load());
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        comparison.run(s);
        returned.store(true);
    });
    int code = target.waitForDone(isatty(STDERR_FILENO) == 1, returned);
    worker.join();
    return code;
}

int ReportFailure(const CommandLine& cl) {
    PrintError(std::string("Fail to Save File!") + "\n" +
               (cl.hasOutput ? cl.output : std::string("(standard output)")));
    return kExitTrouble;
}

} // namespace

int RunHeadless(const CommandLine& cl, ProfileStore& store) {
    VelSettings settings;
    if (!LoadRunSettings(cl, store, settings))
        return kExitTrouble;

    std::string key = NormalizeCompareKey(cl.paths[0] + " *** " + cl.paths[1]);
    std::string path1, path2;
    std::unique_ptr<HeadlessComparison> comparison;
    if (SplitCompareKey(key, path1, path2)) {
        if (IsExistingFile(path1) && IsExistingFile(path2))
            comparison = MakeFileComparison(path1, path2);
        else if (IsExistingFolder(path1) && IsExistingFolder(path2))
            comparison = MakeFolderComparison(path1, path2);
    }
    if (!comparison) {
        std::fprintf(stderr, "%s\n", OpenFailureText(key, kFailedToOpenDocument).c_str());
        return kExitTrouble;
    }

    InterruptGuard interrupts;
    ReportOutput out;
    if (!cl.hasOutput)
        out.attach(STDOUT_FILENO);
    else if (!out.openFile(cl.output))
        return ReportFailure(cl);
    out.setCancelFlag(&g_interrupted);

    JobMessageSink previous = SetJobMessageSink([](const std::string& text) { PrintError(text); });
    int code = RunJob(*comparison, settings);
    SetJobMessageSink(previous);
    if (g_interrupted.load() || code == kCompareAborted) {
        PrintError("Comparison aborted.");
        return kExitTrouble;
    }
    if (code != kCompareFinished) {
        std::fputs(CompareFailureText(path1, path2).c_str(), stderr);
        return kExitTrouble;
    }
    if (!comparison->writeReport(cl.report, settings, out)) {
        if (g_interrupted.load()) {
            PrintError("Comparison aborted.");
            return kExitTrouble;
        }
        return ReportFailure(cl);
    }
    // After the report, which marks those rows different.
    const std::vector<std::string> unreadable = comparison->unreadable();
    for (const std::string& text : unreadable)
        PrintError("cannot read " + text);
    if (!unreadable.empty())
        return kExitTrouble;
    return comparison->foundDifferences() ? kExitDifferent : kExitSame;
}

} // namespace vel

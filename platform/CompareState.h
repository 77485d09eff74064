#pragma once
// The windows' side of the one comparison job that runs at a time: the lock held
// around the job for its whole run, the abort flag the progress window raises, and the
// window the job's progress and end are posted to as window messages. A job sees none
// of this: RunPostingJob (PostingJob.h) hands it a context over these.

#include "core/jobs/JobContext.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vel {

constexpr unsigned WM_APP = 0x8000;
constexpr unsigned WM_APP_COMPARE_DONE = WM_APP + 1000;     // wParam: a JobEnd value
constexpr unsigned WM_APP_COMPARE_PROGRESS = WM_APP + 1002; // wParam: percent (may pass 100)

// The end carried by WM_APP_COMPARE_DONE; a code that is none of them counts as failed.
JobEnd JobEndFromCode(std::intptr_t code);

// Receives posted messages. post() is called on the worker thread and must return
// at once (queue, never block on the receiver's thread).
class PostTarget {
public:
    virtual ~PostTarget() = default;
    virtual void post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) = 0;
};

// The progress window's handle: a slot that holds the current target, or none while
// no progress window is up. Setting and posting are serialised, so a target that has
// been cleared from the slot receives nothing afterwards and may then be destroyed.
class ProgressSlot {
public:
    void set(PostTarget* target);
    PostTarget* get() const;
    // Posts to the current target; false (and nothing happens) when there is none.
    bool post(unsigned message, std::intptr_t wParam, std::intptr_t lParam = 0);

private:
    mutable std::mutex mutex_;
    PostTarget* target_ = nullptr;
};

extern std::mutex g_csCompare;
extern std::atomic<bool> g_bAbortCompare;
extern ProgressSlot g_hwndProgress;

// Posts a job's progress and end to g_hwndProgress as window messages. A percentage
// equal to the last one posted is not posted again: the folder job reports after every
// entry, and a hundred thousand events that change nothing on the bar keep the window's
// event loop from the user's input and its paints.
class PostingProgressSink : public ProgressSink {
public:
    void progress(int percent) override;
    void ended(JobEnd end) override;

private:
    int lastPosted_ = -1;
};

struct PostedMessage {
    unsigned message;
    std::intptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const PostedMessage& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// A target that remembers what it was sent (tests).
class RecordingPostTarget : public PostTarget {
public:
    void post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override;
    std::vector<PostedMessage> messages() const;
    // The wParam of the last WM_APP_COMPARE_DONE, or -1 when none arrived.
    int doneCode() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<PostedMessage> messages_;
};

// Installs a target in g_hwndProgress for the life of the scope.
class ScopedProgressTarget {
public:
    explicit ScopedProgressTarget(PostTarget* target) { g_hwndProgress.set(target); }
    ~ScopedProgressTarget() { g_hwndProgress.set(nullptr); }
    ScopedProgressTarget(const ScopedProgressTarget&) = delete;
    ScopedProgressTarget& operator=(const ScopedProgressTarget&) = delete;
};

} // namespace vel

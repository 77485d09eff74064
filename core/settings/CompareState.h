#pragma once
// State shared between the one comparison worker that runs at a time and the user
// interface (or the headless driver): the lock the worker holds for its whole run,
// the abort flag it polls, and the target it posts its progress and its end to.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vel {

constexpr unsigned WM_APP = 0x8000;
constexpr unsigned WM_APP_COMPARE_DONE = WM_APP + 1000;     // wParam: a CompareEnd code
constexpr unsigned WM_APP_COMPARE_PROGRESS = WM_APP + 1002; // wParam: percent (may pass 100)

// End codes carried by WM_APP_COMPARE_DONE.
enum CompareEnd : int {
    kCompareFinished = 0,
    kCompareAborted = 900,
    kCompareFailed = 1000, // a file could not be opened or read
};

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

// PostMessage(g_hwndProgress, ...) in the words of the worker code.
inline bool PostProgress(unsigned message, std::intptr_t wParam, std::intptr_t lParam = 0) {
    return g_hwndProgress.post(message, wParam, lParam);
}

struct PostedMessage {
    unsigned message;
    std::intptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const PostedMessage& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// A target that remembers what it was sent (tests, and the headless driver).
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

#pragma once
// What a comparison job is handed by whoever runs it: the flag that aborts it, where
// its progress and its end go, and where its messages go. The windows hand in the
// progress window's flag and sinks; the headless mode and the tests hand in their own.
// A job reads nothing of this from anywhere else.

#include <atomic>
#include <string>

namespace vel {

// How a job ended. The values are the end codes the progress window receives.
enum class JobEnd : int {
    Finished = 0,
    Aborted = 900,
    Failed = 1000, // a file could not be opened or read, or did not fit in memory
};

// Receives a job's progress and its end. Called on the job's thread; must return at
// once (queue, never wait on another thread).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Percent of the work done; the folder job's value may pass 100.
    virtual void progress(int percent) = 0;
    // The last call of a job.
    virtual void ended(JobEnd end) = 0;
};

// Receives the messages a job raises while it runs (a file it cannot read, memory that
// is short). Text is in the internal code page. Called on the job's thread; a window
// sink may wait there until the user has answered.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const std::string& text) = 0;
};

// Called once per line walked by a matching pass, with the lines walked so far (tests
// use it to request an abort at a chosen moment).
using MatchProbe = void (*)(long linesWalked);

// Any member may be null: then nothing aborts the job, or its reports go nowhere.
struct JobContext {
    const std::atomic<bool>* abort = nullptr;
    ProgressSink* progress = nullptr;
    MessageSink* messages = nullptr;
    MatchProbe matchProbe = nullptr;

    bool aborted() const { return abort && abort->load(std::memory_order_relaxed); }
    void report(int percent) const {
        if (progress)
            progress->progress(percent);
    }
    JobEnd end(JobEnd how) const {
        if (progress)
            progress->ended(how);
        return how;
    }
    void message(const std::string& text) const {
        if (messages)
            messages->show(text);
    }
};

} // namespace vel

#pragma once
// Sinks that remember what a job reported, and a context over them with an abort
// flag of its own: each test hands its job one of these.

#include "core/jobs/JobContext.h"

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace vel {

// Test failures show the end's code.
inline void PrintTo(JobEnd end, std::ostream* os) {
    *os << static_cast<int>(end);
}

} // namespace vel

namespace vel::jobtest {

// Progress values and ends in the order they came (from any thread). `onProgress`,
// when set, is called with each value after it has been kept.
class RecordedProgress : public ProgressSink {
public:
    void progress(int percent) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            percents_.push_back(percent);
        }
        if (onProgress)
            onProgress(percent);
    }
    void ended(JobEnd end) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ends_.push_back(end);
    }
    std::vector<int> percents() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return percents_;
    }
    std::vector<JobEnd> ends() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return ends_;
    }
    std::function<void(int)> onProgress;

private:
    mutable std::mutex mutex_;
    std::vector<int> percents_;
    std::vector<JobEnd> ends_;
};

class RecordedMessages : public MessageSink {
public:
    void show(const std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        texts_.push_back(text);
    }
    std::vector<std::string> texts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

// One job's context and what it reported.
struct RecordedJob {
    std::atomic<bool> abort{false};
    RecordedProgress progress;
    RecordedMessages messages;
    JobContext context() { return JobContext{&abort, &progress, &messages}; }
};

} // namespace vel::jobtest

#include "core/text/DecodePipeline.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace vel {

namespace {

PipelineStep RunInline(const PipelineProduce& produce, const PipelineConsume& consume) {
    for (int slot = 0;; slot ^= 1) {
        const PipelineStep step = produce(slot);
        if (step != PipelineStep::More)
            return step;
        if (!consume(slot))
            return PipelineStep::More;
    }
}

class Handover {
public:
    Handover(const PipelineProduce& produce, const PipelineConsume& consume)
        : produce_(produce), consume_(consume) {}

    // False when no thread could be started; nothing ran then.
    bool start() {
        try {
            producer_ = std::thread([this] { produceAll(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    PipelineStep run() {
        PipelineStep result = PipelineStep::End;
        try {
            result = consumeAll();
        } catch (...) {
            finish();
            throw;
        }
        finish();
        if (failure_)
            std::rethrow_exception(failure_);
        return result == PipelineStep::End ? last_ : result;
    }

private:
    void produceAll() {
        try {
            for (int slot = 0;; slot ^= 1) {
                {
                    std::unique_lock<std::mutex> lock(mutex_);
                    changed_.wait(lock, [&] { return !full_[slot] || stop_; });
                    if (stop_)
                        return;
                }
                const PipelineStep step = produce_(slot);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (step == PipelineStep::More) {
                        full_[slot] = true;
                    } else {
                        last_ = step;
                        done_ = true;
                    }
                }
                changed_.notify_all();
                if (step != PipelineStep::More)
                    return;
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            failure_ = std::current_exception();
            done_ = true;
        }
        changed_.notify_all();
    }

    // End once every filled slot was taken (the producer fills them in order, so a slot
    // still empty when it is done stays empty), More when consume stopped.
    PipelineStep consumeAll() {
        for (int slot = 0;; slot ^= 1) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return full_[slot] || done_; });
                if (!full_[slot])
                    return PipelineStep::End;
            }
            const bool go = consume_(slot);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                full_[slot] = false;
            }
            changed_.notify_all();
            if (!go)
                return PipelineStep::More;
        }
    }

    void finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        producer_.join();
    }

    const PipelineProduce& produce_;
    const PipelineConsume& consume_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool full_[2] = {false, false};
    bool stop_ = false, done_ = false;
    PipelineStep last_ = PipelineStep::End;
    std::exception_ptr failure_;
    std::thread producer_;
};

} // namespace

PipelineStep RunDecodePipeline(const PipelineProduce& produce, const PipelineConsume& consume,
                               bool threaded) {
    if (!threaded)
        return RunInline(produce, consume);
    Handover handover(produce, consume);
    if (!handover.start())
        return RunInline(produce, consume);
    return handover.run();
}

} // namespace vel

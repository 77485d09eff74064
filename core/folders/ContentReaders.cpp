#include "core/folders/ContentReaders.h"

#include "core/folders/FolderPaths.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>
#include <optional>
#include <sched.h>
#include <system_error>

namespace vel {

namespace {
// How often a waiting walk looks at the abort flag.
constexpr std::chrono::milliseconds kAbortPoll(20);
// A reader's read unit: the block, but never more than this, so that eight readers
// hold a bounded amount of memory whatever the block size setting.
constexpr long kMaxReaderBlock = 1L << 20;
// How far a walk reads ahead.
constexpr std::size_t kMaxAheadTasks = 4096;
constexpr std::size_t kMaxOpenFolders = 256;
// Tasks handed over between two wake-ups of the readers.
constexpr std::size_t kWakeBatch = 32;
} // namespace

int DefaultReaderCount() {
    // The cores this process may run on, which a container or a CPU mask may hold
    // below the machine's.
    cpu_set_t set;
    int cores = ::sched_getaffinity(0, sizeof set, &set) == 0
                    ? CPU_COUNT(&set)
                    : int(std::thread::hardware_concurrency());
    return std::min(8, std::max(1, cores));
}

ContentReaders::ContentReaders(const FileJudgeOptions& judge, const std::atomic<bool>* abort,
                               int threads)
    : judge_(judge), abort_(abort), threadCount_(std::max(1, threads)) {}

ContentReaders::~ContentReaders() {
    cancelAll();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void ContentReaders::start() {
    // Started with the first task: a comparison without files costs no threads. Fewer
    // than asked for do the same work more slowly; none at all is what the job reports
    // as not enough memory (the std::system_error goes up to it).
    threads_.reserve(std::size_t(threadCount_));
    // A reader registers its task without allocating under the lock.
    running_.reserve(std::size_t(threadCount_));
    for (int i = 0; i < threadCount_; ++i) {
        try {
            threads_.emplace_back([this] { readerLoop(); });
        } catch (const std::system_error&) {
            if (threads_.empty())
                throw;
            break;
        }
    }
}

void ContentReaders::submit(PairTask& task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (threads_.empty())
            start();
        task.state = 0;
        queue_.push_back(&task);
    }
}

void ContentReaders::wake() {
    bool sleeping;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sleeping = idle_ > 0 && !queue_.empty();
    }
    if (sleeping)
        work_.notify_all();
}

PairOutcome ContentReaders::wait(PairTask& task) {
    if (task.state.load(std::memory_order_acquire) == 2)
        return task.outcome;
    wake();
    std::unique_lock<std::mutex> lock(mutex_);
    awaited_ = &task;
    while (task.state != 2) {
        if (aborted()) {
            awaited_ = nullptr;
            PairOutcome stopped;
            stopped.verdict = PairVerdict::Stopped;
            return stopped;
        }
        done_.wait_for(lock, kAbortPoll);
    }
    awaited_ = nullptr;
    return task.outcome;
}

void ContentReaders::cancelAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (PairTask* t : queue_)
        t->state = 2;
    queue_.clear();
    for (PairTask* t : running_)
        t->cancel.store(true, std::memory_order_relaxed);
    cancelling_ = true;
    done_.wait(lock, [this] { return running_.empty(); });
    cancelling_ = false;
}

void ContentReaders::readerLoop() {
    // An exception must not leave a reader thread: short of memory, the task is marked
    // and handed back, and the walk fails the comparison on its own thread.
    std::optional<ReadBuffers> buffers;
    FileJudgeOptions judge = judge_;
    judge.blockBytes = int(std::min<long>(std::max(1, judge.blockBytes), kMaxReaderBlock));
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!quit_ && queue_.empty()) {
            ++idle_;
            work_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            --idle_;
        }
        if (quit_)
            return;
        PairTask* task = queue_.front();
        queue_.pop_front();
        task->state = 1;
        running_.push_back(task);
        lock.unlock();
        StopFlags stop{&task->cancel, abort_};
        PairOutcome outcome;
        bool outOfMemory = false;
        try {
            if (!buffers)
                buffers.emplace();
            outcome =
                JudgeFilePairAt(task->folders[Side::Left]->fd(), task->names[Side::Left].c_str(),
                                task->folders[Side::Right]->fd(), task->names[Side::Right].c_str(),
                                judge, *buffers, stop, task->regularListed);
            // A read the kernel refused for want of memory says nothing of the file.
            outOfMemory =
                outcome.verdict == PairVerdict::Unreadable &&
                (outcome.errors[Side::Left] == ENOMEM || outcome.errors[Side::Right] == ENOMEM);
        } catch (const std::bad_alloc&) {
            buffers.reset();
            outcome.verdict = PairVerdict::Unreadable;
            outOfMemory = true;
        }
        lock.lock();
        task->outcome = outcome;
        task->outOfMemory = outOfMemory;
        task->state.store(2, std::memory_order_release);
        running_.erase(std::find(running_.begin(), running_.end(), task));
        if (task == awaited_ || (cancelling_ && running_.empty()))
            done_.notify_all();
    }
}

void ReadAhead::push(FolderHandle folder1, const std::string& name1, FolderHandle folder2,
                     const std::string& name2, bool regularListed) {
    tasks_.emplace_back();
    PairTask& task = tasks_.back();
    task.folders[Side::Left] = std::move(folder1);
    task.folders[Side::Right] = std::move(folder2);
    task.names[Side::Left] = name1;
    task.names[Side::Right] = name2;
    task.regularListed = regularListed;
    readers_.submit(task);
    if (++unsignalled_ >= kWakeBatch)
        flush();
}

void ReadAhead::flush() {
    unsignalled_ = 0;
    readers_.wake();
}

bool ReadAhead::roomForBatch() const {
    return tasks_.size() + kWakeBatch * 4 <= kMaxAheadTasks &&
           OpenFolder::LiveCount() <= kMaxOpenFolders;
}

bool ReadAhead::full() const {
    return !tasks_.empty() &&
           (tasks_.size() >= kMaxAheadTasks || OpenFolder::LiveCount() > kMaxOpenFolders);
}

PairOutcome ReadAhead::takeOldest(PerSide<std::string>* paths) {
    PairTask& task = tasks_.front();
    // Once aborted, what the readers found no longer counts.
    PairOutcome outcome;
    outcome.verdict = PairVerdict::Stopped;
    if (!readers_.aborted())
        outcome = readers_.wait(task);
    if (outcome.verdict != PairVerdict::Stopped && task.outOfMemory)
        throw std::bad_alloc();
    if (outcome.verdict == PairVerdict::Stopped) {
        clear();
        return outcome;
    }
    if (paths)
        for (Side side : kBothSides)
            (*paths)[side] = JoinFolderPath(task.folders[side]->path(), task.names[side]);
    tasks_.pop_front();
    return outcome;
}

void ReadAhead::clear() {
    if (tasks_.empty())
        return;
    readers_.cancelAll();
    tasks_.clear();
}

} // namespace vel

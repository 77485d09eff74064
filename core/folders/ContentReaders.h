#pragma once
// The readers of one folder comparison: a few threads that judge file pairs ahead of
// the walk, in the order the walk hands them over, while the walk takes the verdicts
// one by one in its own order. What a reader finds is only kept in its task; the walk
// decides what counts (the first difference of a tree test ends it, and what was read
// beyond it is thrown away unseen).

#include "core/folders/FolderHandle.h"
#include "core/folders/PairJudge.h"
#include "core/folders/ReaderCount.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vel {

// One file pair waiting for its verdict.
struct PairTask {
    PerSide<FolderHandle> folders;
    PerSide<std::string> names;
    bool regularListed = false; // both listed as regular files, not links
    PairOutcome outcome;
    // The reader could not get the memory to judge the pair; the walk that takes the
    // outcome fails the comparison as short of memory.
    bool outOfMemory = false;
    std::atomic<bool> cancel{false};
    // 0 queued, 1 being read, 2 done; written under the readers' lock, and 2 only
    // once the outcome is in place.
    std::atomic<int> state{0};
};

class ContentReaders {
public:
    // `abort`, when given, ends waits and reads early once raised.
    ContentReaders(const FileJudgeOptions& judge, const std::atomic<bool>* abort,
                   int threads = DefaultReaderCount());
    ~ContentReaders();
    ContentReaders(const ContentReaders&) = delete;
    ContentReaders& operator=(const ContentReaders&) = delete;

    // Queues the task behind those queued before it. Idle readers are woken by wake()
    // (and by every wait()), so that tasks handed over in a row cost one wake-up.
    void submit(PairTask& task);
    void wake();
    // Waits for the task's verdict; Stopped when the abort flag was raised first.
    PairOutcome wait(PairTask& task);
    // Takes back every queued task, stops those being read and waits until no reader
    // holds one: afterwards the caller may free them all.
    void cancelAll();

    bool aborted() const { return abort_ && abort_->load(std::memory_order_relaxed); }

private:
    void start();
    void readerLoop();

    const FileJudgeOptions judge_;
    const std::atomic<bool>* abort_;
    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<PairTask*> queue_;
    std::vector<PairTask*> running_;
    // The task the walk sleeps on: a reader wakes it only for that one, so that the
    // walk is not woken once per pair while it is behind.
    PairTask* awaited_ = nullptr;
    bool cancelling_ = false;
    int idle_ = 0; // readers asleep for want of tasks
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

// The tasks a walk has handed to the readers and not yet taken back, oldest first.
class ReadAhead {
public:
    explicit ReadAhead(ContentReaders& readers) : readers_(readers) {}
    ~ReadAhead() { clear(); }

    // Queues a pair; the caller first takes the oldest while full().
    void push(FolderHandle folder1, const std::string& name1, FolderHandle folder2,
              const std::string& name2, bool regularListed);
    // Far enough ahead: enough tasks queued, or so many folders held open for them that
    // descriptors could run short.
    bool full() const;
    // Room for a batch of tasks: a walk that waits for full() to clear hands over many
    // tasks at a time rather than one per verdict taken.
    bool roomForBatch() const;
    // Wakes the readers for what has been pushed since the last wake.
    void flush();
    bool empty() const { return tasks_.empty(); }
    // True when the oldest task's verdict is in: taking it will not wait.
    bool oldestReady() const {
        return !tasks_.empty() && tasks_.front().state.load(std::memory_order_acquire) == 2;
    }
    std::size_t size() const { return tasks_.size(); }
    // Waits for the oldest task and removes it. Returns its outcome and the two paths
    // it named (for the problems of an unreadable pair).
    PairOutcome takeOldest(PerSide<std::string>* paths = nullptr);
    // Drops every task, read or not.
    void clear();

    ContentReaders& readers() { return readers_; }

private:
    ContentReaders& readers_;
    std::deque<PairTask> tasks_;
    std::size_t unsignalled_ = 0;
};

} // namespace vel

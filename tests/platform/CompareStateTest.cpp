#include "platform/CompareState.h"
#include "platform/PostingJob.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vel;

TEST(CompareStateTest, MessageNumbersAndEndCodesKeepTheirValues) {
    EXPECT_EQ(WM_APP, 0x8000u);
    EXPECT_EQ(WM_APP_COMPARE_DONE, 0x8000u + 1000);
    EXPECT_EQ(WM_APP_COMPARE_PROGRESS, 0x8000u + 1002);
    // The end codes the progress window tells apart, both ways.
    const struct {
        JobEnd end;
        std::intptr_t code;
    } ends[] = {{JobEnd::Finished, 0}, {JobEnd::Aborted, 900}, {JobEnd::Failed, 1000}};
    for (const auto& e : ends) {
        EXPECT_EQ(static_cast<std::intptr_t>(e.end), e.code);
        EXPECT_EQ(JobEndFromCode(e.code), e.end);
    }
    for (std::intptr_t unknown : {-1, 1, 899, 1001})
        EXPECT_EQ(JobEndFromCode(unknown), JobEnd::Failed) << unknown;
}

TEST(CompareStateTest, PostsReachOnlyTheInstalledTarget) {
    RecordingPostTarget target;
    PostingProgressSink sink;
    EXPECT_FALSE(g_hwndProgress.post(WM_APP_COMPARE_PROGRESS, 10)) << "no target: nothing posted";
    sink.progress(20);
    {
        ScopedProgressTarget scope(&target);
        // Posts come from the worker thread in real use.
        std::thread worker([&sink] {
            // A percentage repeated changes nothing on the bar and is not posted again.
            for (int percent : {20, 30, 30, 30})
                sink.progress(percent);
            sink.ended(JobEnd::Aborted);
        });
        worker.join();
    }
    sink.ended(JobEnd::Finished);
    const auto aborted = static_cast<std::intptr_t>(JobEnd::Aborted);
    std::vector<PostedMessage> expected = {{WM_APP_COMPARE_PROGRESS, 20, 0},
                                           {WM_APP_COMPARE_PROGRESS, 30, 0},
                                           {WM_APP_COMPARE_DONE, aborted, 0}};
    EXPECT_EQ(target.messages(), expected);
    EXPECT_EQ(target.doneCode(), aborted);
    target.clear();
    EXPECT_EQ(target.doneCode(), -1);
}

TEST(CompareStateTest, PostingJobRunsUnderTheLockWithTheWindowsFlagAndSinks) {
    struct Messages : MessageSink {
        void show(const std::string&) override {}
    } messages;
    RecordingPostTarget target;
    ScopedProgressTarget scope(&target);
    g_bAbortCompare = true;
    bool lockedMeanwhile = false;
    const JobEnd end = RunPostingJob(&messages, [&](const JobContext& job) {
        // Taken on this thread: another thread cannot have it while the job runs.
        std::thread other([&] {
            lockedMeanwhile = !g_csCompare.try_lock();
            if (!lockedMeanwhile)
                g_csCompare.unlock();
        });
        other.join();
        EXPECT_EQ(job.abort, &g_bAbortCompare);
        EXPECT_TRUE(job.aborted());
        EXPECT_EQ(job.messages, &messages);
        job.report(40);
        return job.end(JobEnd::Aborted);
    });
    g_bAbortCompare = false;
    EXPECT_EQ(end, JobEnd::Aborted);
    EXPECT_TRUE(lockedMeanwhile);
    const auto aborted = static_cast<std::intptr_t>(JobEnd::Aborted);
    EXPECT_EQ(target.messages(), (std::vector<PostedMessage>{{WM_APP_COMPARE_PROGRESS, 40, 0},
                                                             {WM_APP_COMPARE_DONE, aborted, 0}}));
    ASSERT_TRUE(g_csCompare.try_lock()) << "free again";
    g_csCompare.unlock();
}

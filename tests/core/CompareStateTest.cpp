#include "core/settings/CompareState.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vel;

TEST(CompareStateTest, MessageNumbersKeepTheirValues) {
    EXPECT_EQ(WM_APP, 0x8000u);
    EXPECT_EQ(WM_APP_COMPARE_DONE, 0x8000u + 1000);
    EXPECT_EQ(WM_APP_COMPARE_PROGRESS, 0x8000u + 1002);
    // The end codes the progress window tells apart.
    EXPECT_EQ(kCompareFinished, 0);
    EXPECT_EQ(kCompareAborted, 900);
    EXPECT_EQ(kCompareFailed, 1000);
}

TEST(CompareStateTest, PostsReachOnlyTheInstalledTarget) {
    RecordingPostTarget target;
    EXPECT_FALSE(PostProgress(WM_APP_COMPARE_PROGRESS, 10)) << "no target: nothing posted";
    {
        ScopedProgressTarget scope(&target);
        // Posts come from the worker thread in real use.
        std::thread worker([] {
            PostProgress(WM_APP_COMPARE_PROGRESS, 30);
            PostProgress(WM_APP_COMPARE_DONE, kCompareAborted);
        });
        worker.join();
    }
    EXPECT_FALSE(PostProgress(WM_APP_COMPARE_DONE, kCompareFinished)) << "target was removed";
    std::vector<PostedMessage> expected = {{WM_APP_COMPARE_PROGRESS, 30, 0},
                                           {WM_APP_COMPARE_DONE, kCompareAborted, 0}};
    EXPECT_EQ(target.messages(), expected);
    EXPECT_EQ(target.doneCode(), kCompareAborted);
    target.clear();
    EXPECT_EQ(target.doneCode(), -1);
}

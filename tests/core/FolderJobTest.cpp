#include "FolderTestTree.h"
#include "JobRecorders.h"

#include "core/folders/FolderJob.h"
#include "core/settings/Settings.h"

#include <gtest/gtest.h>

using namespace vel;
using namespace vel::testing_folders;

namespace {

VelSettings FolderSettings() {
    VelSettings s;
    s.CheckCompletely = 1;
    s.CheckNestDir = 1;
    s.CheckTimeStamp = 0;
    s.ExtFilter = -1;
    s.ExtFilterList = {"*"};
    s.ReadBlockBytes = 4096;
    return s;
}

class FolderJob : public ::testing::Test {
protected:
    TempTree t;
    jobtest::RecordedJob job;
};

TEST_F(FolderJob, ProgressPassesHundredAndEndsWithDone) {
    // Left: "..", f1, f2, f3 (4 folders) against right: "..", f1 (2 folders); two files
    // against one.
    for (const char* d : {"l/f1", "l/f2", "l/f3", "r/f1"})
        t.dir(d);
    t.file("l/a", "1");
    t.file("l/b", "1");
    t.file("r/a", "1");
    CDirComparison doc;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    EXPECT_EQ(RunFolderJob(doc, FolderSettings(), job.context()), JobEnd::Finished);
    EXPECT_EQ(job.progress.percents(),
              (std::vector<int>{0, 50, 100, 150, 200, 100, 0, 100, 200, 0}));
    EXPECT_EQ(job.progress.ends(), std::vector<JobEnd>{JobEnd::Finished});
    EXPECT_EQ(doc.rowCount, 6);
    EXPECT_EQ(doc.DiffCount, 3);
    EXPECT_EQ(doc.StatusText(), " Defferent Folder (3)");
}

TEST_F(FolderJob, NoProgressValueWhenTheRightPassIsEmpty) {
    t.file("l/a", "1");
    t.dir("r");
    CDirComparison doc;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    EXPECT_EQ(RunFolderJob(doc, FolderSettings(), job.context()), JobEnd::Finished);
    EXPECT_EQ(job.progress.percents(), (std::vector<int>{0, 100, 100, 0, 0}));
}

TEST_F(FolderJob, AbortKeepsRowsAndLeavesTheCountersAlone) {
    t.file("l/a", "1");
    t.file("l/b", "1");
    t.file("r/a", "2");
    CDirComparison doc;
    doc.counters.sameFiles = 42;
    doc.DiffCount = 7;
    doc.rowCount = 9;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    job.abort = true;
    EXPECT_EQ(RunFolderJob(doc, FolderSettings(), job.context()), JobEnd::Aborted);
    EXPECT_EQ(job.progress.ends(), std::vector<JobEnd>{JobEnd::Aborted});
    // Stopped after the first left entry (the ".." folder).
    EXPECT_EQ(doc.items[Side::Left].size(), 1u);
    EXPECT_EQ(doc.items[Side::Right].size(), 1u);
    EXPECT_EQ(doc.counters.sameFiles, 42);
    EXPECT_EQ(doc.DiffCount, 7);
    EXPECT_EQ(doc.rowCount, 9);
}

TEST_F(FolderJob, SettingsChooseTheChecksAndTheFilter) {
    t.file("l/x.c", "abc");
    t.file("r/x.c", "abd");
    t.file("l/y.h", "1");
    VelSettings s = FolderSettings();
    s.ExtFilterList = {"*", "c"};
    s.ExtFilter = 1;
    CDirComparison doc;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    EXPECT_EQ(RunFolderJob(doc, s, job.context()), JobEnd::Finished);
    EXPECT_EQ(doc.filterList, (ExtFilterList{"c"}));
    EXPECT_EQ(RowOf(doc, "x.c"), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(RowOf(doc, "y.h").first, 99);
    s.CheckCompletely = 0;
    s.ExtFilter = 5; // out of range: no filter
    doc.DeleteContents();
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    EXPECT_EQ(RunFolderJob(doc, s, JobContext()), JobEnd::Finished);
    EXPECT_TRUE(doc.filterList.empty());
    EXPECT_EQ(RowOf(doc, "x.c"), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(RowOf(doc, "y.h"), (std::pair<int, int>{1, -1}));
}

} // namespace

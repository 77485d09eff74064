// Every analysis type on generated pairs, every acceptance ratio, bad input and aborts
// at many moments: the result always holds the invariants, the job always ends.

#include "EngineTestSupport.h"
#include "core/engine/Matcher.h"
#include "core/engine/ResultChecks.h"

#include <gtest/gtest.h>

#include <atomic>

namespace vel {
namespace {

using enginetest::EngineDefaults;
using enginetest::Generate;
using enginetest::GeneratedPair;

void ExpectSound(const GeneratedPair& p, VelSettings s, const std::string& what) {
    FileComparison doc;
    ASSERT_EQ(enginetest::CompareTexts(doc, s, p.a, p.b), JobEnd::Finished) << what;
    EXPECT_EQ(CheckResultInvariants(doc, MakeCompareOptions(s)), "") << what;
    EXPECT_EQ(doc.lineCount(Side::Left), static_cast<int>(p.a.size())) << what;
    EXPECT_EQ(doc.lineCount(Side::Right), static_cast<int>(p.b.size())) << what;
    EXPECT_GT(doc.differenceCount, 0) << what;
}

TEST(EngineInvariants, EveryAnalysisTypeOnAGeneratedPair) {
    GeneratedPair p = Generate(3000, 11);
    for (int type = 0; type <= 4; ++type) {
        for (int move : {1, 0}) {
            VelSettings s = EngineDefaults();
            s.AnalyzeType = type;
            s.CheckMove = move;
            ExpectSound(p, s, "type " + std::to_string(type) + " move " + std::to_string(move));
        }
    }
}

TEST(EngineInvariants, UnderTheLineOptions) {
    GeneratedPair p = Generate(1500, 5);
    for (std::string& line : p.b)
        if (line.size() > 6 && line[0] == 'l')
            line[0] = 'L', line.insert(4, " ");
    struct Case {
        int blanks, icase, start, end;
        const char* comments;
    } cases[] = {{1, 1, 0, 0, ""}, {0, 1, 0, 0, ""}, {1, 0, 0, 0, ""},
                 {0, 0, 2, 9, ""}, {0, 1, 3, 0, ""}, {0, 0, 0, 0, " v"}};
    for (const Case& c : cases) {
        for (int type = 0; type <= 4; ++type) {
            VelSettings s = EngineDefaults();
            s.AnalyzeType = type;
            s.IdentifyTabSpace = c.blanks;
            s.IgnoreLargeLetter = c.icase;
            s.AreaStart = c.start;
            s.AreaEnd = c.end;
            s.IgnoreComment = c.comments[0] != '\0';
            s.CommentString = c.comments;
            ExpectSound(p, s, "type " + std::to_string(type));
        }
    }
}

TEST(EngineInvariants, EveryAcceptanceRatio) {
    GeneratedPair p = Generate(200, 3);
    for (int type = 0; type <= 4; ++type) {
        for (int ratio = 0; ratio <= 100; ++ratio) {
            VelSettings s = EngineDefaults();
            s.AnalyzeType = type;
            s.AccordingRatio = ratio;
            ExpectSound(p, s, "type " + std::to_string(type) + " ratio " + std::to_string(ratio));
        }
    }
}

TEST(EngineInvariants, EmptyAndOneLineInputs) {
    struct Case {
        std::vector<std::string> a, b;
        int rows, changes;
    } cases[] = {
        {{}, {}, 0, 0},       {{}, {"a"}, 1, 1}, {{"a"}, {}, 1, 1},          {{""}, {""}, 1, 0},
        {{"a"}, {"a"}, 1, 0}, {{""}, {}, 1, 1},  {{"", "", ""}, {""}, 3, 1},
    };
    for (const Case& c : cases) {
        for (int type = 0; type <= 4; ++type) {
            FileComparison doc;
            VelSettings s = EngineDefaults();
            s.AnalyzeType = type;
            ASSERT_EQ(enginetest::CompareTexts(doc, s, c.a, c.b), JobEnd::Finished);
            EXPECT_EQ(doc.rowCount(), c.rows);
            EXPECT_EQ(doc.differenceCount, c.changes);
            EXPECT_EQ(CheckResultInvariants(doc, MakeCompareOptions(s)), "");
            EXPECT_EQ(doc.nextChange(0), -1);
            EXPECT_EQ(doc.prevChange(0), -1);
        }
    }
}

TEST(EngineInvariants, TenMegabyteLine) {
    std::string big(10 * 1024 * 1024, 'x');
    FileComparison doc;
    VelSettings s = EngineDefaults();
    ASSERT_EQ(enginetest::CompareTexts(doc, s, {"a", big, "c"}, {"a", big + "y", "c"}),
              JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 1);
    EXPECT_EQ(doc.result.rows[Side::Left][1].length, static_cast<int>(big.size()));
    s.IdentifyTabSpace = s.IgnoreLargeLetter = 1;
    ASSERT_EQ(enginetest::CompareTexts(doc, s, {big}, {big}), JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 0);
}

TEST(EngineInvariants, EmptyBinaryFiles) {
    enginetest::MemoryFiles files;
    files.bytes["a"] = "";
    files.bytes["b"] = "x";
    VelSettings s = EngineDefaults();
    s.BinMode = 1;
    FileComparison doc;
    ASSERT_EQ(RunFileCompareJob(doc, s, "a", "a", JobContext(), files.io()), JobEnd::Finished);
    EXPECT_EQ(doc.rowCount(), 0);
    EXPECT_EQ(doc.statusText(), " Same File");
    ASSERT_EQ(RunFileCompareJob(doc, s, "a", "b", JobContext(), files.io()), JobEnd::Finished);
    EXPECT_EQ(doc.rowCount(), 1);
    EXPECT_EQ(enginetest::RowOf(doc, Side::Right, 0).status, 2);
}

void ExpectAborted(FileComparison& doc, const jobtest::RecordedJob& job, const std::string& what) {
    EXPECT_EQ(job.progress.ends(), std::vector<JobEnd>{JobEnd::Aborted}) << what;
    EXPECT_EQ(doc.rowCount(), 0) << what;
    EXPECT_TRUE(doc.lists[Side::Left].empty() && doc.lists[Side::Right].empty()) << what;
}

TEST(EngineAbort, AtEveryProgressValue) {
    GeneratedPair p = Generate(2000, 9);
    for (int percent : {10, 30, 50, 80, 100}) {
        jobtest::RecordedJob job;
        job.progress.onProgress = [&job, percent](int at) {
            if (at == percent)
                job.abort = true;
        };
        FileComparison doc;
        EXPECT_EQ(enginetest::CompareTexts(doc, EngineDefaults(), p.a, p.b, job.context()),
                  JobEnd::Aborted);
        ExpectAborted(doc, job, "at " + std::to_string(percent));
    }
}

// The matching's probe is a plain function: it raises the flag of the job in hand.
std::atomic<bool>* g_probedAbort = nullptr;
long g_abortAfterLines = 0;
void AbortAfterLines(long walked) {
    if (walked == g_abortAfterLines)
        *g_probedAbort = true;
}

TEST(EngineAbort, InsideTheMatchingPasses) {
    GeneratedPair p = Generate(2000, 9);
    for (int type = 0; type <= 4; ++type) {
        for (long lines : {1L, 50L, 1999L, 2500L, 6000L}) {
            g_abortAfterLines = lines;
            jobtest::RecordedJob job;
            g_probedAbort = &job.abort;
            FileComparison doc;
            VelSettings s = EngineDefaults();
            s.AnalyzeType = type;
            JobContext context = job.context();
            context.matchProbe = AbortAfterLines;
            const JobEnd end = enginetest::CompareTexts(doc, s, p.a, p.b, context);
            if (!job.abort) {
                // The run walked fewer lines than that: it finished undisturbed. Every
                // run walks its first line, so the probe must have been reached there.
                EXPECT_GT(lines, 1) << "type " << type << ": the probe was never called";
                EXPECT_EQ(end, JobEnd::Finished);
                continue;
            }
            EXPECT_EQ(end, JobEnd::Aborted);
            ExpectAborted(doc, job,
                          "type " + std::to_string(type) + " after " + std::to_string(lines));
        }
    }
}

TEST(EngineAbort, RaisedBeforeTheStartEndsAtTheFirstLook) {
    // Both files are still loaded (each load looks at the flag itself); the matching
    // never starts.
    GeneratedPair p = Generate(200, 3);
    jobtest::RecordedJob job;
    job.abort = true;
    FileComparison doc;
    EXPECT_EQ(enginetest::CompareTexts(doc, EngineDefaults(), p.a, p.b, job.context()),
              JobEnd::Aborted);
    EXPECT_EQ(job.progress.percents(), std::vector<int>{10});
    ExpectAborted(doc, job, "before the start");
}

TEST(EngineJob, ProgressAndEnd) {
    jobtest::RecordedJob job;
    FileComparison doc;
    ASSERT_EQ(enginetest::CompareTexts(doc, EngineDefaults(), {"a"}, {"b"}, job.context()),
              JobEnd::Finished);
    EXPECT_EQ(job.progress.percents(), (std::vector<int>{10, 30, 50, 80, 100}));
    EXPECT_EQ(job.progress.ends(), std::vector<JobEnd>{JobEnd::Finished});
    EXPECT_TRUE(job.messages.texts().empty());
}

TEST(EngineJob, FilesThatCannotBeOpenedOrRead) {
    enginetest::MemoryFiles files;
    files.text["a"] = {"x"};
    struct Case {
        const char* p1;
        const char* p2;
        bool message;
    } cases[] = {{"missing", "a", false},
                 {"a", "missing", false},
                 {"unreadable", "a", true},
                 {"a", "unreadable", true}};
    for (const Case& c : cases) {
        jobtest::RecordedJob job;
        FileComparison doc;
        EXPECT_EQ(RunFileCompareJob(doc, EngineDefaults(), c.p1, c.p2, job.context(), files.io()),
                  JobEnd::Failed);
        EXPECT_EQ(job.progress.ends(), std::vector<JobEnd>{JobEnd::Failed});
        EXPECT_EQ(doc.rowCount(), 0);
        const std::vector<std::string> messages = job.messages.texts();
        if (c.message) {
            EXPECT_EQ(messages, std::vector<std::string>{"Abort Compare : File Read Error!"});
            EXPECT_EQ(doc.paths[Side::Left], "");
            EXPECT_EQ(doc.paths[Side::Right], "");
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST(EngineJob, BinaryPairBeyondTheMemoryLeftIsRefusedBeforeLoading) {
    enginetest::MemoryFiles files;
    files.bytes["a"] = std::string(1000, 'a');
    files.bytes["b"] = std::string(1000, 'b');
    VelSettings s = EngineDefaults();
    s.BinMode = 1;
    // Just enough for the pair, and one byte less.
    const std::uint64_t need = 2000 * BinaryBytesPerInputByte();
    for (std::uint64_t available : {need, need - 1}) {
        CompareJobIo io = files.io();
        std::atomic<int> loads{0}; // the two files load on two threads
        auto load = io.load;
        io.load = [&](const std::string& p, int m, bool bin, std::uint64_t& size, int last,
                      LineList& out, const JobContext& context) {
            ++loads;
            return load(p, m, bin, size, last, out, context);
        };
        io.fileSize = [&](const std::string& p) -> std::uint64_t { return files.bytes[p].size(); };
        io.availableMemory = [available] { return available; };
        jobtest::RecordedJob job;
        FileComparison doc;
        const bool fits = available == need;
        EXPECT_EQ(RunFileCompareJob(doc, s, "a", "b", job.context(), io),
                  fits ? JobEnd::Finished : JobEnd::Failed);
        EXPECT_EQ(loads.load(), fits ? 2 : 0);
        const std::vector<std::string> messages = job.messages.texts();
        if (fits) {
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{kNotEnoughMemoryText});
            EXPECT_EQ(doc.rowCount(), 0);
        }
    }
}

} // namespace
} // namespace vel

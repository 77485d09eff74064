// Taking changes across and saving: real files in every read mode and line end, the
// comparison job on them, then copies, undo and redo, and the bytes saved.

#include "EngineTestSupport.h"
#include "JobRecorders.h"
#include "TextTestSupport.h"
#include "core/engine/FileCompareJob.h"
#include "core/merge/MergeCompare.h"
#include "core/merge/SideSave.h"
#include "core/settings/Settings.h"
#include "core/text/Encoding.h"
#include "core/text/LineEncoder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace vel {
namespace {

using test::EntryNames;
using test::ReadAll;
using testing::Iconv;
using testing::ScopedCodePage;

// How a file is written on disk and the read mode that reads it.
struct Form {
    const char* name;
    const char* iconv; // of each line and line end
    std::string bom;
    int readMode;
};

const Form kForms[] = {
    {"sjis", "CP932", "", kReadSjis},
    {"euc", "EUC-JP", "", kReadEuc},
    {"jis", "ISO-2022-JP", "", kReadJis},
    {"utf16le bom", "UTF-16LE", "\xFF\xFE", kReadAuto},
    {"utf16be bom", "UTF-16BE", "\xFE\xFF", kReadUnicode},
    {"utf16le", "UTF-16LE", "", kReadUnicode},
    {"utf8 bom", "UTF-8", "\xEF\xBB\xBF", kReadAuto},
    {"utf8", "UTF-8", "", kReadUtf8},
    {"gb18030", "GB18030", "", kReadGb18030},
    {"utf32le bom", "UTF-32LE", std::string("\xFF\xFE\0\0", 4), kReadAuto},
    {"utf32be", "UTF-32BE", "", kReadUtf32},
};

struct Ending {
    const char* name;
    const char* eol;
    bool final;
};

const Ending kEndings[] = {
    {"crlf", "\r\n", true},
    {"cr", "\r", true},
    {"lf", "\n", true},
    {"crlf, no final", "\r\n", false},
    {"lf, no final", "\n", false},
};

// The lines (UTF-8) in the form: each line and line end converted on its own.
std::string Encode(const Form& f, const Ending& e, const std::vector<std::string>& lines) {
    std::string out = f.bom;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += Iconv("UTF-8", f.iconv, lines[i]);
        if (i + 1 < lines.size() || e.final)
            out += Iconv("UTF-8", f.iconv, e.eol);
    }
    return out;
}

const std::vector<std::string> kLeft = {"first line", "漢字とかなの行", "カタカナ 全角",
                                        "same",       "left only",      "last 終わり"};
const std::vector<std::string> kRight = {"first line", "変更された行", "カタカナ 全角", "same",
                                         "last 終わり"};

class Merge : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    // Compares the two files, in UTF-8 LF on the left and `right` as written, and
    // takes the sides over.
    void open(const std::string& left, const Form& f, const std::string& right) {
        files_.paths = {dir_.write("left.txt", left), dir_.write("right.txt", right)};
        s_ = enginetest::EngineDefaults();
        s_.ReadModeL = kReadUtf8;
        s_.ReadModeR = f.readMode;
        ASSERT_EQ(RunFileCompareJob(doc_, s_, files_.paths[Side::Left], files_.paths[Side::Right],
                                    JobContext()),
                  JobEnd::Finished);
        m_.adopt(doc_.lists[Side::Left], doc_.lists[Side::Right]);
    }
    void again() { ASSERT_EQ(CompareSidesAgain(doc_, s_, m_), JobEnd::Finished); }
    std::vector<std::string> texts(Side side) const {
        std::vector<std::string> out;
        for (const MergeLine& l : m_.lines(side))
            out.emplace_back(l.view());
        return out;
    }
    std::string statuses() const {
        std::string out;
        for (int r = 0; r < doc_.rowCount(); ++r)
            out += std::to_string(doc_.result.rows[Side::Left][r].status) + "/" +
                   std::to_string(doc_.result.rows[Side::Right][r].status) + " ";
        return out;
    }

    test::TempFolder dir_{"velmerge"};
    FileComparison doc_;
    MergeSides m_;
    MergeFiles files_;
    VelSettings s_;
};

// Every read mode, every line end, both internal code pages: saved untouched, a side
// comes back byte for byte; with the changed block copied from the left, only that
// block's lines differ and the saved pair compares the same.
TEST_F(Merge, RoundTripsInEveryFormAndLineEnd) {
    const Form utf8 = kForms[7];
    for (CodePageId cp : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage page(cp);
        for (const Form& f : kForms) {
            for (const Ending& e : kEndings) {
                SCOPED_TRACE(std::string(f.name) + ", " + e.name + ", " +
                             testing::CodePageName(cp));
                const std::string right = Encode(f, e, kRight);
                open(Encode(utf8, kEndings[2], kLeft), f, right);
                ASSERT_EQ(SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]).outcome,
                          SaveOutcome::Saved);
                EXPECT_EQ(ReadAll(files_.paths[Side::Right]), right);

                // Rows: same, changed, same, same, left only, same.
                ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
                EXPECT_TRUE(m_.modified(Side::Right));
                EXPECT_FALSE(m_.modified(Side::Left));
                again();
                std::vector<std::string> expected = kRight;
                expected[1] = kLeft[1];
                SaveResult r = SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]);
                ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.line << " " << r.error;
                EXPECT_EQ(ReadAll(files_.paths[Side::Right]), Encode(f, e, expected));
                EXPECT_FALSE(m_.modified(Side::Right));

                ASSERT_EQ(RunFileCompareJob(doc_, s_, files_.paths[Side::Left],
                                            files_.paths[Side::Right], JobContext()),
                          JobEnd::Finished);
                EXPECT_EQ(statuses(), "0/0 0/0 0/0 0/0 1/-2 0/0 ");
            }
        }
    }
}

TEST_F(Merge, UndoAndRedoRestoreTheExactTexts) {
    const Form lf = kForms[7];
    open(Encode(lf, kEndings[2], kLeft), lf, Encode(lf, kEndings[2], kRight));
    const auto left = texts(Side::Left), right = texts(Side::Right);
    Side changed = Side::Left;
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    again();
    const auto afterFirst = texts(Side::Right);
    EXPECT_EQ(afterFirst[1], kLeft[1]);
    // The left-only block, copied to the right: the right gains the line.
    ASSERT_TRUE(m_.copyBlock(doc_.result, 4, Side::Right));
    again();
    EXPECT_EQ(texts(Side::Right), kLeft);
    EXPECT_EQ(statuses(), "0/0 0/0 0/0 0/0 0/0 0/0 ");
    // A row outside every block copies nothing.
    EXPECT_FALSE(m_.copyBlock(doc_.result, 0, Side::Left));

    EXPECT_TRUE(m_.undo(&changed));
    EXPECT_EQ(changed, Side::Right);
    EXPECT_EQ(texts(Side::Right), afterFirst);
    EXPECT_TRUE(m_.undo(&changed));
    EXPECT_EQ(changed, Side::Right);
    EXPECT_EQ(texts(Side::Right), right);
    EXPECT_FALSE(m_.modified(Side::Right));
    EXPECT_FALSE(m_.undo());
    EXPECT_TRUE(m_.redo());
    EXPECT_TRUE(m_.redo());
    EXPECT_EQ(texts(Side::Right), kLeft);
    EXPECT_EQ(texts(Side::Left), left);
    EXPECT_FALSE(m_.redo());

    // Copy All to the left, as one step: the left becomes the right as it stands.
    again();
    m_.undo();
    m_.undo();
    again();
    EXPECT_EQ(m_.copyAll(doc_.result, Side::Left), 2);
    EXPECT_EQ(texts(Side::Left), right);
    again();
    EXPECT_EQ(doc_.differenceCount, 0);
    EXPECT_TRUE(m_.undo(&changed));
    EXPECT_EQ(changed, Side::Left);
    EXPECT_EQ(texts(Side::Left), left);
    EXPECT_FALSE(m_.canRedo() && m_.modified(Side::Left));
}

// A moved block copies as the lines at each place it is shown: copying every block
// makes the sides equal.
TEST_F(Merge, MovedBlockCopiesWhereItIsShown) {
    const Form lf = kForms[7];
    const std::vector<std::string> a = {"m1", "m2", "m3", "x", "y", "z", "w"};
    const std::vector<std::string> b = {"x", "y", "z", "w", "m1", "m2", "m3"};
    open(Encode(lf, kEndings[2], a), lf, Encode(lf, kEndings[2], b));
    s_.CheckMove = 1;
    ASSERT_EQ(RunFileCompareJob(doc_, s_, files_.paths[Side::Left], files_.paths[Side::Right],
                                JobContext()),
              JobEnd::Finished);
    m_.adopt(doc_.lists[Side::Left], doc_.lists[Side::Right]);
    ASSERT_NE(statuses().find("-10"), std::string::npos) << statuses();
    EXPECT_EQ(m_.copyAll(doc_.result, Side::Right), 2);
    EXPECT_EQ(texts(Side::Right), a);
    m_.undo();
    again();
    // Only the block at the top: the right gains the moved lines there and keeps them
    // at the bottom too.
    ASSERT_TRUE(m_.copyBlock(doc_.result, 0, Side::Right));
    EXPECT_EQ(texts(Side::Right),
              (std::vector<std::string>{"m1", "m2", "m3", "x", "y", "z", "w", "m1", "m2", "m3"}));
}

// Copied lines take the line ends of the side they land in; a side that ended without
// a line end still does, wherever its last line now comes from.
TEST_F(Merge, LineEndsOfCopiedLines) {
    const Form lf = kForms[7];
    open("a\nb\nc\n", lf, "a\r\nB\r\nc");
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    ASSERT_EQ(SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]).outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(ReadAll(files_.paths[Side::Right]), "a\r\nb\r\nc");
    open("a\nb\nc\nd", lf, "a\r\nb\r\n");
    ASSERT_TRUE(m_.copyBlock(doc_.result, 2, Side::Right));
    ASSERT_EQ(SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]).outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(ReadAll(files_.paths[Side::Right]), "a\r\nb\r\nc\r\nd\r\n");
}

// Read as UTF-8 (not <Auto>), a file's byte-order mark is the start of its first line:
// it stays at the file's start when another line comes first, and does not come to a
// file that had none.
TEST_F(Merge, AMarkInTheFirstLineStaysWithItsFile) {
    const Form utf8 = kForms[7];
    const struct {
        const char *left, *right, *saved;
    } cases[] = {{"new\nb\n", "\xEF\xBB\xBFold\nb\n", "\xEF\xBB\xBFnew\nb\n"},
                 {"\xEF\xBB\xBFnew\nb\n", "old\nb\n", "new\nb\n"}};
    for (const auto& c : cases) {
        open(c.left, utf8, c.right);
        ASSERT_TRUE(m_.copyBlock(doc_.result, 0, Side::Right));
        ASSERT_EQ(SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]).outcome,
                  SaveOutcome::Saved);
        EXPECT_EQ(ReadAll(files_.paths[Side::Right]), c.saved) << c.right;
    }
}

TEST_F(Merge, UnencodableCharacterIsRefusedBeforeWriting) {
    ScopedCodePage page(CodePageId::Utf8);
    const Form sjis = kForms[0];
    const std::string right = Encode(sjis, kEndings[2], {"one", "two", "three"});
    open("one\ncafé 😀\nthree\n", sjis, right);
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    SaveResult r = SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]);
    EXPECT_EQ(r.outcome, SaveOutcome::Unencodable);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.character, "é");
    EXPECT_EQ(DescribeCharacter(r.character), "U+00E9");
    EXPECT_EQ(r.charset, "Shift-JIS");
    EXPECT_EQ(ReadAll(files_.paths[Side::Right]), right);
    EXPECT_TRUE(m_.modified(Side::Right));
}

TEST_F(Merge, EncodersRefuseWhatTheSetCannotHold) {
    ScopedCodePage page(CodePageId::Utf8);
    struct Case {
        int mode;
        std::string text;
        std::size_t offset; // npos: writable
    };
    const std::size_t ok = std::string::npos;
    const Case cases[] = {
        {kReadSjis, "ａ①髙〜", ok},
        {kReadSjis, "a\\¥", 2},
        {kReadEuc, "‾", 0},
        {kReadSjis, "x😀", 1},
        {kReadEuc, "ab é", 3},
        {kReadEuc, "漢ｶﾅ", ok},
        {kReadJis, "髙", 0},
        {kReadJis,
         "a\x1b"
         "b",
         1},
        {kReadJis, "ｶﾅ漢a", ok},
        {kReadUnicode, "😀\xed\xa0\x80", ok},
        {kReadUtf8, "\xed\xa0\x80", ok},
        {kReadEuc, "\xff", 0},
        {kReadIso88591, "café ÿ", ok},
        {kReadIso88591, "ab€", 2},
        {kReadCp1251, "Жж漢", 4},
        {kReadBig5, "繁體", ok},
        {kReadEucKr, "한글😀", 6},
        {kReadUtf32, "😀\xed\xa0\x80", ok},
        {kReadUtf32, "a\xff", 1},
    };
    for (const Case& c : cases) {
        std::string out;
        EncodeFault f;
        const bool written = EncodeLine(c.text, Charset{c.mode, false}, out, &f);
        EXPECT_EQ(written, c.offset == ok) << c.mode << " " << c.text;
        if (!written) {
            EXPECT_EQ(f.offset, c.offset) << c.mode << " " << c.text;
        }
    }
    // What the readers make of each written line is the line again.
    for (int mode : {kReadSjis, kReadEuc, kReadJis}) {
        std::string out, sjis, back;
        ASSERT_TRUE(EncodeLine("ｶﾅ漢字a①", Charset{mode, false}, out, nullptr));
        if (mode == kReadEuc)
            EucToSjis(out, sjis);
        else if (mode == kReadJis)
            JisToSjis(out, sjis);
        else
            sjis = out;
        EXPECT_EQ(Iconv("CP932", "UTF-8", sjis), "ｶﾅ漢字a①") << mode;
    }
    for (unsigned j1 = 0x21; j1 <= 0x7e; ++j1)
        for (unsigned j2 = 0x21; j2 <= 0x7e; ++j2) {
            unsigned char s[2], j[2];
            JisPairToSjis(static_cast<unsigned char>(j1), static_cast<unsigned char>(j2), s);
            ASSERT_TRUE(SjisPairToJis((s[0] << 8) | s[1], j));
            ASSERT_EQ(j[0], j1);
            ASSERT_EQ(j[1], j2);
        }
}

// A side whose file changed, went or became a folder since it was read is not written
// over; a read-only file asks for another name; in memory nothing is lost.
TEST_F(Merge, FileTroubleAtSave) {
    const Form lf = kForms[7];
    open("a\nb\n", lf, "a\nc\n");
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    const std::string path = files_.paths[Side::Right];

    test::WriteFile(path, "a\nC\n"); // same size, new contents
    EXPECT_EQ(SaveSide(m_, Side::Right, files_, path).outcome, SaveOutcome::ChangedOnDisk);
    EXPECT_EQ(ReadAll(path), "a\nC\n");
    EXPECT_EQ(SaveSide(m_, Side::Right, files_, path, true).outcome, SaveOutcome::Saved);
    EXPECT_EQ(ReadAll(path), "a\nb\n");

    ::chmod(path.c_str(), 0444);
    m_.undo();
    if (::access(path.c_str(), W_OK) != 0) { // not when the tests run as root
        EXPECT_EQ(SaveSide(m_, Side::Right, files_, path).outcome, SaveOutcome::ReadOnly);
        const std::string other = dir_.at("saved-as.txt");
        EXPECT_EQ(SaveSide(m_, Side::Right, files_, other).outcome, SaveOutcome::Saved);
        EXPECT_EQ(ReadAll(other), "a\nc\n");
    }
    ::chmod(path.c_str(), 0640);
    files_.paths[Side::Right] = path;

    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(SaveSide(m_, Side::Right, files_, path).outcome, SaveOutcome::Missing);
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    EXPECT_EQ(SaveSide(m_, Side::Right, files_, path).outcome, SaveOutcome::IsFolder);
    EXPECT_EQ(texts(Side::Right), (std::vector<std::string>{"a", "c"}));
}

// A write that runs out of room (here: the process's file size limit, which fails the
// write as a full disk does) leaves the original as it was and no temporary file.
TEST_F(Merge, AFailedWriteLeavesTheOriginalIntact) {
    const Form lf = kForms[7];
    const std::string right = "a\n" + std::string(100, 'c') + "\n";
    open("a\n" + std::string(100, 'b') + "\n", lf, right);
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    rlimit kept{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = kept;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult r = SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]);
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_EQ(ReadAll(files_.paths[Side::Right]), right);
    EXPECT_EQ(EntryNames(dir_.path()).size(), 2u);
    EXPECT_TRUE(m_.modified(Side::Right));
}

TEST_F(Merge, SaveKeepsTheModeAndLeavesNoTemporaryFile) {
    const Form lf = kForms[7];
    open("a\nb\n", lf, "a\nc\n");
    ::chmod(files_.paths[Side::Right].c_str(), 0751);
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    // The file's time stamp must differ from the one read for the rewrite to count.
    ASSERT_EQ(SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]).outcome,
              SaveOutcome::Saved);
    struct stat st;
    ASSERT_EQ(::stat(files_.paths[Side::Right].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    EXPECT_EQ(EntryNames(dir_.path()).size(), 2u);
    // Saved again unchanged: the file read back is the one written.
    EXPECT_EQ(SaveSide(m_, Side::Right, files_, files_.paths[Side::Right]).outcome,
              SaveOutcome::Saved);
}

// Ten thousand steps on a large pair: the history holds what the steps replaced, far
// less than the sides, and every step still undoes.
TEST_F(Merge, HistoryHoldsReplacedRangesOnly) {
    std::string a, b;
    for (int i = 0; i < 200000; ++i) {
        a += "line " + std::to_string(i) + "\n";
        b += (i % 20 == 10 ? "changed " : "line ") + std::to_string(i) + "\n";
    }
    const Form lf = kForms[7];
    open(a, lf, b);
    const auto right = texts(Side::Right);
    // Each block replaces one line by one, so the rows of the first result still
    // place every later block.
    int steps = 0;
    for (int row = 0; row < doc_.rowCount(); ++row)
        if (doc_.isChanged(row)) {
            ASSERT_TRUE(m_.copyBlock(doc_.result, row, Side::Right));
            ++steps;
        }
    ASSERT_EQ(steps, 10000);
    EXPECT_EQ(m_.historySteps(), 10000u);
    EXPECT_LT(m_.historyBytes(), sizeof(MergeLine) * m_.lines(Side::Right).size());
    again();
    EXPECT_EQ(doc_.differenceCount, 0);
    while (m_.undo())
        ;
    EXPECT_EQ(texts(Side::Right), right);
    EXPECT_FALSE(m_.modified(Side::Right));
}

// Past its budget the history lets its oldest steps go; the side stays changed.
TEST_F(Merge, HistoryBudgetDropsTheOldestSteps) {
    const Form lf = kForms[7];
    open("a\nb\nc\nd\n", lf, "a\nB\nc\nD\n");
    m_.setHistoryBudget(1);
    Side changed = Side::Left;
    ASSERT_TRUE(m_.copyBlock(doc_.result, 1, Side::Right));
    ASSERT_TRUE(m_.copyBlock(doc_.result, 3, Side::Right));
    EXPECT_EQ(m_.historySteps(), 1u);
    EXPECT_TRUE(m_.undo(&changed));
    EXPECT_EQ(changed, Side::Right);
    EXPECT_FALSE(m_.undo());
    EXPECT_TRUE(m_.modified(Side::Right));
}

} // namespace
} // namespace vel

// The folder window on awkward input: entries that go or change between the scan and
// the user's action, names with line breaks, bytes that are no text, 255-byte names,
// and a folder that cannot be read.

#include "FolderWindowTestSupport.h"

#include "gui/dialogs/ComparePropsDlg.h"
#include "gui/framework/QtText.h"

#include <QHeaderView>
#include <QTest>

#include <sys/stat.h>

namespace vel::test {
namespace {

TEST_F(FolderWindowTest, EntriesThatWentSinceTheScanAreReportedNotOpened) {
    WriteFile(left + "/gone.txt", "1");
    WriteFile(right + "/gone.txt", "2");
    MakeFolder(left + "/kind");
    MakeFolder(right + "/kind");
    ASSERT_TRUE(Start());
    int explored = 0, edited = 0, shown = 0;
    app->openFolder = [&](const std::string&) { return ++explored > 0; };
    app->startProcess = [&](const std::string&, const std::vector<std::string>&) {
        return ++edited > 0;
    };
    SetComparePropsRunner([&](CComparePropsDlg&) { ++shown; });
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    ASSERT_EQ(::unlink((left + "/gone.txt").c_str()), 0);
    ASSERT_EQ(::rmdir((right + "/kind").c_str()), 0);
    WriteFile(right + "/kind", "now a file");

    Select(one, RowNamed(one, "gone.txt"));
    QTest::keyClick(one, Qt::Key_Return);
    one->OnRowProperties();
    one->OnEditEntry();
    Select(one, RowNamed(one, "kind"));
    one->OnComparePaths();
    Pane(doc, 2)->selectRow(RowNamed(one, "kind"));
    Pane(doc, 2)->OnEditEntry();
    SetComparePropsRunner(nullptr);

    ASSERT_EQ(boxes.size(), 5u) << Texts();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(boxes[std::size_t(i)].text.indexOf(QString::fromStdString(left + "/gone.txt")),
                  -1);
        EXPECT_NE(boxes[std::size_t(i)].text.indexOf(QStringLiteral("no longer exists.")), -1);
    }
    for (int i = 3; i < 5; ++i)
        EXPECT_NE(boxes[std::size_t(i)].text.indexOf(QStringLiteral("is no longer a folder.")), -1)
            << Texts();
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(explored + edited + shown, 0);
}

TEST_F(FolderWindowTest, NamesWithLineBreaksBadBytesAndTheLongestLength) {
    const std::string newline = "two\nlines.txt";
    const std::string bad = "bad\xff\xfe.txt";
    const std::string longest(255, 'n');
    const std::string separator = "p *** q.txt";
    for (const std::string& name : {newline, bad, longest, separator}) {
        WriteFile(left + "/" + name, "1");
        WriteFile(right + "/" + name, "1");
    }
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    for (const std::string& name : {newline, bad, longest}) {
        const int row = RowNamed(one, name);
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(one->Model()->CellText(row, 0), name);
    }
    // A line break is shown as its picture: drawn raw it vanished ("two lines.txt"
    // looked like another name).
    EXPECT_EQ(one->Model()->ShownText(RowNamed(one, newline), 0), "two\u240Alines.txt");
    // Drawn on one line, shortened, the bad bytes as replacement characters.
    one->horizontalHeader()->resizeSection(0, 60);
    const QImage shot = one->viewport()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    SaveShot(app->MainFrame(), "folderwindow-awkward-names");
    for (const std::string& name : {newline, bad, separator}) {
        Select(one, RowNamed(one, name));
        one->OnComparePaths();
        EXPECT_TRUE(IsOpen(JoinCompareKey(left + "/" + name, right + "/" + name))) << Texts();
    }
    std::string shownName;
    SetComparePropsRunner([&](CComparePropsDlg& d) { shownName = FromQt(d.FieldText(1035)); });
    Select(one, RowNamed(one, longest));
    one->OnRowProperties();
    SetComparePropsRunner(nullptr);
    EXPECT_EQ(shownName, longest);
}

// Root reads every folder whatever its mode: a test run as root gives its rights up
// (the effective user only, so that they come back) while the window works.
class WithoutRootRights {
public:
    WithoutRootRights() : dropped_(::geteuid() == 0 && ::seteuid(65534) == 0) {}
    ~WithoutRootRights() {
        if (dropped_ && ::seteuid(0) != 0)
            ADD_FAILURE() << "the test could not take its rights back";
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    bool dropped_;
};

TEST_F(FolderWindowTest, FoldersThatCannotBeRead) {
    const std::string locked = MakeFolder(left + "/locked");
    MakeFolder(right + "/locked");
    WriteFile(locked + "/inside", "x");
    WriteFile(right + "/r.txt", "r");
    const std::string closed = MakeFolder(dir + "/closed"); // can be entered, not listed
    for (const std::string& p : {dir, left, right, right + "/locked"})
        ASSERT_EQ(::chmod(p.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    ASSERT_EQ(::chmod(closed.c_str(), 0711), 0);
    ASSERT_TRUE(Start());
    {
        WithoutRootRights user;
        CDirVelDoc* doc = Open();
        ASSERT_NE(doc, nullptr);
        CDirVelView* one = Pane(doc, 1);
        Select(one, RowNamed(one, "locked"));
        one->OnComparePaths();
        // The pair opens; its first side lists nothing, not even "..".
        ASSERT_TRUE(IsOpen(JoinCompareKey(locked, right + "/locked"))) << Texts();
        auto* sub = dynamic_cast<CDirVelDoc*>(
            app->DocManager()->OpenDocumentFile(JoinCompareKey(locked, right + "/locked")));
        ASSERT_NE(sub, nullptr) << Texts();
        EXPECT_EQ(Names(Pane(sub, 1)), (std::vector<std::string>{""}));
        EXPECT_EQ(Names(Pane(sub, 2)), (std::vector<std::string>{".."}));
        // A window whose first folder cannot be listed shows the second one's entries.
        const std::string key = JoinCompareKey(closed, right);
        auto* half = dynamic_cast<CDirVelDoc*>(app->OpenDocumentFile(key));
        ASSERT_NE(half, nullptr) << Texts();
        EXPECT_EQ(Names(Pane(half, 2)), (std::vector<std::string>{"..", "locked", "r.txt"}));
        SaveShot(app->MainFrame(), "folderwindow-unreadable-first-folder");
    }
    Stop();
    ::chmod(locked.c_str(), 0700);
    // Each window says once, after its result is shown, what it could not read.
    ASSERT_EQ(boxes.size(), 3u) << Texts();
    for (const auto& box : boxes)
        EXPECT_TRUE(box.text.contains(QLatin1String("could not be read")))
            << box.text.toStdString();
    EXPECT_NE(Texts().find(locked + ": Permission denied"), std::string::npos) << Texts();
    EXPECT_NE(Texts().find(closed + ": Permission denied"), std::string::npos) << Texts();
}

} // namespace
} // namespace vel::test

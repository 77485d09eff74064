// Start-up with the command line, the opening of compare keys and the failure texts.

#include "GuiTestSupport.h"

#include "app/CommandLine.h"

#include "core/folders/DirComparison.h"
#include "core/paths/CompareKey.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/res/Resource.h"

#include <QMdiArea>

#include <cstring>
#include <fstream>
#include <iterator>

namespace vel::test {
namespace {

TEST_F(AppTest, ArgumentCountsOtherThanTwoOpenAnEmptyMainWindow) {
    MakeFolderPair();
    const std::vector<std::vector<std::string>> cases = {{}, {left}, {left, right, left}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.size());
        ASSERT_TRUE(Start(args));
        EXPECT_TRUE(app->MainFrame()->isVisible());
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(app->MainFrame()->CurrentMenuId(), IDR_MAINFRAME);
        EXPECT_TRUE(boxes.empty()) << Texts();
    }
    SaveShot(app->MainFrame(), "main-empty");
}

// The windows take two paths; an option that only shapes a report is refused before
// anything opens, and an unknown one is kept for the windows to refuse once Qt has
// taken its own options out.
TEST(WindowCommandLine, OptionsOfAReportAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;   // what windowError starts with, "" for none
        const char* unknown; // the unknown option noted
    } cases[] = {
        {{"a", "b"}, "", ""},
        {{"--codepage=utf-8", "a", "b"}, "", ""},
        {{"--output=o.txt", "a", "b"}, "--output ", ""},
        {{"--context=5", "a", "b"}, "--context ", ""},
        {{"--recursive", "a", "b"}, "--recursive ", ""},
        {{"--filter=x", "a", "b"}, "--filter ", ""},
        {{"--set", "Option/GridOn=1", "a", "b"}, "--set ", ""},
        {{"--bogus", "a", "b"}, "", "--bogus"},
        {{"--", "--output=o.txt", "b"}, "", ""},
    };
    for (Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("vel")};
        for (std::string& a : c.args)
            argv.push_back(&a[0]);
        const CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(cl.action, CommandLine::Action::Gui);
        EXPECT_EQ(cl.windowError.substr(0, std::strlen(c.error)), c.error) << cl.windowError;
        EXPECT_EQ(cl.windowError.empty(), *c.error == 0) << cl.windowError;
        EXPECT_EQ(cl.unknown, c.unknown);
    }
}

TEST_F(AppTest, TwoFoldersOpenAFolderComparisonHoldingTheResult) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right})) << Texts();
    ASSERT_EQ(Documents().size(), 1u);
    auto* doc = dynamic_cast<CDirVelDoc*>(Documents()[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsFileCompare());
    EXPECT_EQ(doc->GetPathName(), JoinCompareKey(left, right));
    EXPECT_EQ(doc->FirstPath(), left);
    // "..", only1.txt, same.txt
    EXPECT_EQ(doc->rowCount, doc->Data().rowCount);
    EXPECT_GE(doc->rowCount, 2);
    EXPECT_FALSE(doc->Data().IsSameFolder);
    EXPECT_EQ(app->MainFrame()->CurrentMenuId(), IDR_DIRTYPE);
    EXPECT_EQ(app->MainFrame()->GetStatusBar()->GetPaneText(6).toStdString(),
              " Defferent Folder" + doc->Data().diffText);
    EXPECT_EQ(app->RecentList()[0], JoinCompareKey(left, right));
    SaveShot(app->MainFrame(), "main-folder-comparison");
}

TEST_F(AppTest, FolderRowsShowAndSaveInNameOrder) {
    // The scan lists the right-only a.txt after the pair b.txt; the window and its
    // report show them by name.
    left = MakeFolder(dir + "/left");
    right = MakeFolder(dir + "/right");
    WriteFile(left + "/b.txt", "b\n");
    WriteFile(right + "/b.txt", "b\n");
    WriteFile(right + "/a.txt", "a\n");
    ASSERT_TRUE(Start({left, right})) << Texts();
    auto* doc = dynamic_cast<CDirVelDoc*>(Documents().at(0));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->rowCount, 3);
    EXPECT_EQ(doc->Item(Side::Right, 0).Name, "..");
    EXPECT_EQ(doc->Item(Side::Right, 1).Name, "a.txt");
    EXPECT_EQ(doc->Item(Side::Right, 2).Name, "b.txt");
    const std::string report = dir + "/report.txt";
    ASSERT_TRUE(doc->SaveResultsTo(report)) << Texts();
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto a = text.find("a.txt"), b = text.find("b.txt");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, b) << text;
}

// What the screen holds when the progress window of a command-line comparison comes up:
// the main window already shown, the progress lying over its status bar.
class ProgressShowWatch : public QObject {
public:
    explicit ProgressShowWatch(std::function<QWidget*()> statusBar)
        : statusBar_(std::move(statusBar)) {
        qApp->installEventFilter(this);
    }
    ~ProgressShowWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    bool mainVisible = false;
    bool overStatusBar = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w && w->objectName() == "progress155") {
            ++shown;
            QWidget* bar = statusBar_();
            mainVisible = bar && bar->window()->isVisible();
            if (bar) {
                const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
                overStatusBar = barRect.contains(w->geometry().center());
            }
        }
        return false;
    }

private:
    std::function<QWidget*()> statusBar_;
};

TEST_F(AppTest, CommandLineComparisonRunsInTheShownMainWindow) {
    MakeFolderPair();
    WriteFile(dir + "/a.txt", "one\n");
    WriteFile(dir + "/b.txt", "two\n");
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {left, right}, {dir + "/a.txt", dir + "/b.txt"}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first);
        ProgressShowWatch watch([this]() -> QWidget* {
            return app && app->MainFrame() ? app->MainFrame()->GetStatusBar() : nullptr;
        });
        ASSERT_TRUE(Start({first, second})) << Texts();
        EXPECT_EQ(watch.shown, 1);
        EXPECT_TRUE(watch.mainVisible);
        EXPECT_TRUE(watch.overStatusBar);
        EXPECT_EQ(Documents().size(), 1u);
    }
}
TEST_F(AppTest, TwoFilesOpenAFileComparison) {
    WriteFile(dir + "/a.txt", "one\ntwo\nthree\n");
    WriteFile(dir + "/b.txt", "one\n2\nthree\n");
    ASSERT_TRUE(Start({dir + "/a.txt", dir + "/b.txt"})) << Texts();
    ASSERT_EQ(Documents().size(), 1u);
    auto* doc = dynamic_cast<CFileVelDoc*>(Documents()[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_GE(doc->rowCount, 3);
    EXPECT_EQ(app->MainFrame()->CurrentMenuId(), IDR_FILETYPE);
    EXPECT_EQ(app->MainFrame()->GetStatusBar()->GetPaneText(6).toStdString(),
              " Defferent File (1)");
    SaveShot(app->MainFrame(), "main-file-comparison");

    WriteFile(dir + "/b.txt", "one\ntwo\nthree\nfour\n");
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_REFRESH));
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(doc->rowCount, 4);
    // The saved report is the refreshed result, in the widths of the settings.
    app->settings.FileSaveChars = 8;
    app->settings.LineNumWidth = 2;
    app->settings.OnlyDiff = 0;
    EXPECT_TRUE(doc->SaveResultsTo(dir + "/report.txt")) << Texts();
    std::ifstream in(dir + "/report.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[1] : a.txt  | [2] : b.txt  \r\n"
                    "01  |one     ||01  |one     \r\n"
                    "02  |two     ||02  |two     \r\n"
                    "03  |three   ||03  |three   \r\n"
                    "    |        ||04 R|four    \r\n");
}

TEST_F(AppTest, AFileWithAFolderShowsTheFailureAndEndsTheProgram) {
    MakeFolderPair();
    const std::string file = left + "/same.txt";
    EXPECT_FALSE(Start({file, right}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              JoinCompareKey(file, right) + "\n\nFailed to open document.\n\n");
    // The text stays the framework's; what is wrong is the box's detail.
    EXPECT_EQ(boxes[0].detail.toStdString(), file + " is a file, " + right + " a folder");
    EXPECT_TRUE(Documents().empty());
}

TEST_F(AppTest, TheFailureNamesEachMissingPath) {
    ASSERT_TRUE(Start());
    const std::string gone1 = dir + "/gone1", gone2 = dir + "/gone2";
    EXPECT_EQ(app->OpenDocumentFile(JoinCompareKey(gone1, gone2)), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), JoinCompareKey(gone1, gone2) +
                                               "\n\nFailed to open document.\n\n"
                                               "Invalidate Path! : " +
                                               gone1 + "\nInvalidate Path! : " + gone2);
    EXPECT_EQ(boxes[0].detail.toStdString(), "[1] " + gone1 + ": No such file or directory\n[2] " +
                                                 gone2 + ": No such file or directory");
}

TEST_F(AppTest, TheSamePairTwiceActivatesTheOpenWindow) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    CDocument* first = app->OpenDocumentFile(JoinCompareKey(left, right));
    ASSERT_NE(first, nullptr);
    const int rows = static_cast<CComVelDoc*>(first)->rowCount;
    // A new entry would show if the pair were compared again.
    WriteFile(right + "/new.txt", "n\n");
    MakeFolderPair();
    ASSERT_TRUE(app->OpenDocumentFile(left + "/ *** " + right + "/.") == first);
    Pump();
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(static_cast<CComVelDoc*>(first)->rowCount, rows);
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(AppTest, MenusFollowTheKindOfTheActiveComparison) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->MainFrame()->CurrentMenuId(), IDR_MAINFRAME);
    EXPECT_EQ(app->MainFrame()->FindMenu("Window"), nullptr);
    CDocument* doc = app->OpenDocumentFile(JoinCompareKey(left, right));
    ASSERT_NE(doc, nullptr);
    Pump();
    EXPECT_EQ(app->MainFrame()->CurrentMenuId(), IDR_DIRTYPE);
    ASSERT_NE(app->MainFrame()->FindMenu("Window"), nullptr);
    doc->OnCloseDocument();
    Pump();
    EXPECT_EQ(app->MainFrame()->CurrentMenuId(), IDR_MAINFRAME);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(AppTest, RefreshComparesAgainInTheSameDocument) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right}));
    auto* doc = dynamic_cast<CDirVelDoc*>(Documents().at(0));
    ASSERT_NE(doc, nullptr);
    const int rows = doc->rowCount;
    WriteFile(right + "/new.txt", "n\n");
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_REFRESH));
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(doc->rowCount, rows + 1);
    EXPECT_EQ(doc->GetPathName(), JoinCompareKey(left, right));
}

TEST_F(AppTest, AFolderComparisonCanBeClosedByItsCommand) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right}));
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_CLOSE));
    Pump();
    EXPECT_TRUE(Documents().empty());
}

} // namespace
} // namespace vel::test

// The ways of asking for a comparison: the Compare commands with their selections and
// the two-path dialog, drops on the main window, the pending first path and Esc, and
// the recent list with its menu.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/dialogs/ComparePathsDlg.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/res/Resource.h"

#include <QAction>
#include <QMenu>

namespace vel::test {
namespace {

struct Selection {
    bool ok;
    std::string first, second;
};

class RequestTest : public AppTest {
protected:
    // Answers the selections in order and records how they were asked.
    void ScriptSelections(std::vector<Selection> answers) {
        script = std::move(answers);
        app->selectPaths = [this](bool files, const std::string& start, const QString& title,
                                  std::string& a, std::string& b) {
            asked.push_back({files, start, title.toStdString()});
            if (asked.size() > script.size())
                return false;
            const Selection& s = script[asked.size() - 1];
            a = s.first;
            b = s.second;
            return s.ok;
        };
    }
    QString Pane0() const { return app->MainFrame()->GetStatusBar()->GetPaneText(0); }

    struct Asked {
        bool files;
        std::string start, title;
    };
    std::vector<Selection> script;
    std::vector<Asked> asked;
};

TEST_F(RequestTest, TwoFilesFromTheFirstDialogNeedNoSecond) {
    WriteFile(dir + "/a.txt", "a\n");
    WriteFile(dir + "/b.txt", "b\n");
    ASSERT_TRUE(Start());
    app->settings.InitPath = dir;
    ScriptSelections({{true, dir + "/a.txt", dir + "/b.txt"}});
    app->MainFrame()->ExecuteCommand(ID_COMPARE_FILES);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].files);
    EXPECT_EQ(asked[0].start, dir);
    EXPECT_EQ(asked[0].title, "Open : 1st Selection");
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetDocTemplate(), app->FileTemplate);
    EXPECT_EQ(Documents()[0]->GetPathName(), JoinCompareKey(dir + "/a.txt", dir + "/b.txt"));
    // The request is over: its first path neither waits nor shows.
    EXPECT_TRUE(app->PendingPath.empty());
    EXPECT_TRUE(Pane0().isEmpty()) << Pane0().toStdString();
}

TEST_F(RequestTest, SecondFolderCancelledKeepsTheFirstUntilADropCompletesIt) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    app->settings.CheckShow2PathsDlg = 0;
    ScriptSelections({{true, left, ""}, {false, "", ""}});
    app->MainFrame()->ExecuteCommand(ID_COMPARE_FOLDERS);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, " : 1st Selection");
    EXPECT_EQ(asked[1].title, " : 2nd Selection");
    // The second browse starts in the folder that holds the first choice.
    EXPECT_EQ(asked[1].start, dir);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(app->PendingPath, left);
    EXPECT_EQ(Pane0().toStdString(), left);

    EXPECT_EQ(app->HandleDroppedFiles({QString::fromStdString(right)}), 1);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetPathName(), JoinCompareKey(left, right));
    EXPECT_TRUE(app->PendingPath.empty());
    EXPECT_TRUE(Pane0().isEmpty());
}

TEST_F(RequestTest, EscClearsThePendingPath) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->HandleDroppedFiles({QString::fromStdString(left)}), 1);
    EXPECT_EQ(app->PendingPath, left);
    EXPECT_EQ(Pane0().toStdString(), left);
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_ESCAPE));
    EXPECT_TRUE(app->PendingPath.empty());
    EXPECT_TRUE(Pane0().isEmpty());
    // A drop now starts a new request instead of completing the old one.
    EXPECT_EQ(app->HandleDroppedFiles({QString::fromStdString(right)}), 1);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(app->PendingPath, right);
}

TEST_F(RequestTest, DropsOfTwoPathsOpenAtOnceAndNoneIsIgnored) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->HandleDroppedFiles({}), 0);
    EXPECT_EQ(app->HandleDroppedFiles({QString::fromStdString(left), QString::fromStdString(right),
                                       QString::fromStdString(dir)}),
              1);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetPathName(), JoinCompareKey(left, right));
}

TEST_F(RequestTest, TheTwoPathDialogMakesTheKeyEvenAfterACancelledSelection) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    app->settings.CheckShow2PathsDlg = 1;
    ScriptSelections({{false, "", ""}});
    int shown = 0;
    app->runPathsDialog = [&](CComparePathsDlg& d) {
        ++shown;
        EXPECT_EQ(d.FileMode, 0);
        EXPECT_TRUE(d.Paths[Side::Left].empty());
        d.Paths[Side::Left] = left;
        d.Paths[Side::Right] = right;
        return true;
    };
    app->MainFrame()->ExecuteCommand(ID_COMPARE_FOLDERS);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetPathName(), JoinCompareKey(left, right));
}

TEST(RecentMenuTextTest, EntriesShowTheirNumberPathsAndDoubledAmpersands) {
    const struct {
        int index;
        std::string entry, text;
    } cases[] = {
        {0, "/a/x.txt *** /b/y.txt", "&0 /a/x.txt  -  /b/y.txt"},
        {1, "/R&D/x *** /b&c/y", "&1 /R&&D/x  -  /b&&c/y"},
        {10, "/a *** /b", "&a /a  -  /b"},
        {15, "/a *** /b", "&f /a  -  /b"},
        // A network path reduced to one backslash gets its pair back.
        {0, "/a *** \\srv\\share\\x", "&0 /a  -  \\\\srv\\share\\x"},
        {0, "/a *** \\\\srv\\share", "&0 /a  -  \\\\srv\\share"},
        {2, "no separator & more", "&2 no separator && more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentMenuText(c.index, c.entry), c.text) << c.entry;
}

TEST_F(RequestTest, TheRecentMenuListsTheEntriesNewestFirst) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    QMenu* file = app->MainFrame()->FindMenu("File");
    ASSERT_NE(file, nullptr);
    auto recentItems = [&] {
        std::vector<std::pair<std::string, bool>> items;
        for (QAction* a : file->actions()) {
            const int id = CMDIFrameWnd::CommandId(a);
            if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
                items.push_back({a->text().toStdString(), a->isEnabled()});
        }
        return items;
    };
    app->MainFrame()->UpdateMenu(file);
    ASSERT_EQ(recentItems().size(), 1u);
    EXPECT_EQ(recentItems()[0], std::make_pair(std::string("Recent File Lists"), false));

    const std::string amp = MakeFolder(dir + "/R&D");
    app->OpenDocumentFile(JoinCompareKey(left, right));
    app->OpenDocumentFile(JoinCompareKey(amp, right));
    app->MainFrame()->UpdateMenu(file);
    Pump();
    auto items = recentItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, "&0 " + dir + "/R&&D  -  " + right);
    EXPECT_EQ(items[1].first, "&1 " + left + "  -  " + right);
    EXPECT_TRUE(items[0].second && items[1].second);

    // A failing entry leaves the list.
    QDir(QString::fromStdString(amp)).removeRecursively();
    for (CDocument* d : Documents())
        d->OnCloseDocument();
    Pump();
    app->MainFrame()->ExecuteCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(app->RecentList()[0], JoinCompareKey(left, right));
    EXPECT_TRUE(app->RecentList()[1].empty());
}

TEST_F(RequestTest, TheRecentListSurvivesARestart) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right}));
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->RecentList()[0], JoinCompareKey(left, right));
}

} // namespace
} // namespace vel::test

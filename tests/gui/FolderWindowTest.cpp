// The folder comparison window as a user meets it: the rows in their colours and
// texts, sorting by a column, moving between changes and scrolling both panes
// together, opening a row, editing, the pop-up menu and drops.

#include "FolderWindowTestSupport.h"

#include "gui/dialogs/ComparePathsDlg.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/res/Resource.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

namespace vel::test {
namespace {

TEST_F(FolderWindowTest, ARowOnlyOnOneSideAndTheColumns) {
    WriteFile(left + "/same.txt", "a");
    WriteFile(right + "/same.txt", "a");
    WriteFile(left + "/only1.txt", "x");
    // Stored widths stand (these are the defaults of the settings record).
    WriteFile(storeFile.toStdString(), "[FolderHeader]\nHeader0=140\nHeader1=80\nHeader2=8\n"
                                       "Header3=0\nHeader4=115\nHeader5=0\nHeader6=0\n");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    EXPECT_EQ(doc->GetTitle(), left + "  -  " + right);
    EXPECT_EQ(Names(one), (std::vector<std::string>{"..", "only1.txt", "same.txt"}));
    EXPECT_EQ(Names(two), (std::vector<std::string>{"..", "", "same.txt"}));
    EXPECT_EQ(one->Model()->CellText(1, 1), "1 KB");
    EXPECT_EQ(two->Model()->CellText(1, 1), "");
    EXPECT_EQ(one->Model()->CellText(0, 1), "---");
    const int widths[] = {140, 80, 8, 0, 115, 0, 0};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(one->horizontalHeader()->sectionSize(c), widths[c]) << c;
        EXPECT_FALSE(one->horizontalHeader()->isSectionHidden(c)) << c; // it can be widened
    }
    EXPECT_EQ(one->Model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("UpdateTime"));
    EXPECT_EQ(CellColour(one, 1), ColorFromRef(app->settings.Def1));
    EXPECT_EQ(CellColour(two, 1), ColorFromRef(app->settings.None));
    EXPECT_EQ(CellColour(one, 2), ColorFromRef(app->settings.Same));
    SaveShot(app->MainFrame(), "folderwindow-only-in-first");
    // Compare Paths on it does nothing, from the pop-up menu, Enter or a double click.
    Select(two, 1);
    std::unique_ptr<QMenu> menu(two->CreateRowMenu(two));
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Compare &Paths"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    two->OnComparePaths();
    QTest::keyClick(two, Qt::Key_Return);
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(FolderWindowTest, SortingBySizeTwiceAndByUpdateTime) {
    WriteFile(left + "/small", "1");
    WriteFile(left + "/mid", std::string(5000, 'm'));
    WriteFile(left + "/big", std::string(20000, 'b'));
    MakeFolder(left + "/sub");
    Sparse(left + "/huge4g", off_t(1) << 32);
    Sparse(left + "/huge3g", off_t(3) << 30);
    // Times far apart, so that the newest-first order is plain.
    const struct {
        const char* name;
        long when;
    } stamps[] = {{"small", 1000000000}, {"mid", 1300000000}, {"big", 1100000000}};
    for (const auto& s : stamps) {
        const struct timespec t[2] = {{s.when, 0}, {s.when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (left + "/" + s.name).c_str(), t, 0), 0);
    }
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    const int huge = RowNamed(one, "huge4g");
    ASSERT_GE(huge, 0);
    EXPECT_EQ(one->Model()->CellText(huge, 1), "4,194,304 KB");
    one->OnColumnClick(1);
    const std::vector<std::string> ascending{"..",  "sub",    "small", "mid",
                                             "big", "huge3g", "huge4g"};
    EXPECT_EQ(Names(one), ascending);
    // The other pane shows the same rows in the same order (its side is all placeholders).
    EXPECT_EQ(RowNamed(two, "huge4g"), RowNamed(one, "huge4g"));
    one->OnColumnClick(1);
    EXPECT_EQ(Names(one),
              (std::vector<std::string>{"..", "sub", "huge4g", "huge3g", "big", "mid", "small"}));
    SaveShot(app->MainFrame(), "folderwindow-size-descending");
    one->OnColumnClick(4);
    const std::vector<std::string> names = Names(one);
    auto at = [&](const char* n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    EXPECT_LT(at("mid"), at("big"));
    EXPECT_LT(at("big"), at("small"));
    EXPECT_LT(at("sub"), at("mid"));
    SaveShot(app->MainFrame(), "folderwindow-update-time");
}

// Rows 5 to 7 and 20 from the top differ; 80 rows in all.
class FolderNavigationTest : public FolderWindowTest {
protected:
    CDirVelDoc* OpenWithChanges() {
        for (int i = 1; i < 80; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "/r%02d", i);
            const bool differs = (i >= 5 && i <= 7) || i == 20;
            WriteFile(left + name, "same");
            WriteFile(right + name, differs ? "other!" : "same");
        }
        return Open();
    }
};

TEST_F(FolderNavigationTest, NextAndPrevChange) {
    CDirVelDoc* doc = OpenWithChanges();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    ASSERT_TRUE(doc->RowDiffers(5) && doc->RowDiffers(7) && !doc->RowDiffers(8));
    // Each move also selects the block's first row (the end's, the top's) in the pane
    // it was made in, so that Enter opens the pair in sight.
    app->MainFrame()->ExecuteCommand(ID_NEXT_CHANGE);
    EXPECT_EQ(one->TopRow(), 4);
    EXPECT_EQ(two->TopRow(), 4);
    EXPECT_EQ(one->SelectedRow(), 5);
    one->OnNextChange();
    EXPECT_EQ(two->TopRow(), 19);
    EXPECT_EQ(one->SelectedRow(), 20);
    SaveShot(app->MainFrame(), "folderwindow-next-change");
    two->OnPrevChange();
    EXPECT_EQ(one->TopRow(), 4);
    EXPECT_EQ(two->SelectedRow(), 5);
    one->OnFolderEnd();
    EXPECT_EQ(two->TopRow(), two->verticalScrollBar()->maximum());
    EXPECT_EQ(one->SelectedRow(), doc->rowCount - 1);
    one->OnFolderTop();
    EXPECT_EQ(two->TopRow(), 0);
    EXPECT_EQ(one->SelectedRow(), 0);
}

TEST_F(FolderNavigationTest, NextAndPrevChangeWalkTheBlocksOfAListThatFits) {
    // Nine rows, which the window shows without scrolling: the top row stays 0.
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "/r" + std::to_string(i);
        WriteFile(left + name, "same");
        WriteFile(right + name, i == 2 || i == 5 || i == 6 ? "other!" : "same");
    }
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    ASSERT_TRUE(doc->RowDiffers(2) && doc->RowDiffers(5) && !doc->RowDiffers(4));
    const struct {
        int command, selected;
    } steps[] = {{ID_NEXT_CHANGE, 2},
                 {ID_NEXT_CHANGE, 5},
                 {ID_NEXT_CHANGE, 5},
                 {ID_PREV_CHANGE, 2},
                 {ID_NEXT_CHANGE, 5}};
    for (const auto& step : steps) {
        app->MainFrame()->ExecuteCommand(step.command);
        EXPECT_EQ(one->TopRow(), 0);
        EXPECT_EQ(one->SelectedRow(), step.selected);
    }
    // A row chosen by the user is where the next move starts from the top row again.
    one->selectRow(7);
    app->MainFrame()->ExecuteCommand(ID_NEXT_CHANGE);
    EXPECT_EQ(one->SelectedRow(), 2);
}

TEST_F(FolderWindowTest, ANewWindowsKeysStartFromTheTopRow) {
    for (const char* name : {"f1", "f2", "f3", "f4"}) {
        MakeFolder(left + "/" + name);
        MakeFolder(right + "/" + name);
    }
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFile(left + "/" + name, "same");
        WriteFile(right + "/" + name, name);
    }
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    // The fault shows when the sort moves the entry listed first (the folder's own
    // order) away from the top; where the listing's order already sorts first, a
    // second window of the document sorts the other way.
    if (doc->IndexOf(0) == 0) {
        one->OnColumnClick(0);
        app->MainFrame()->ExecuteCommand(ID_WINDOW_NEW);
        Pump();
        one = dynamic_cast<CDirVelView*>(doc->GetViews().at(2));
        ASSERT_NE(one, nullptr);
    }
    ASSERT_NE(doc->IndexOf(0), 0);
    EXPECT_EQ(one->currentIndex().row(), 0);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Down);
    EXPECT_EQ(one->SelectedRow(), 1);
    // Home and End move the selection as a list's keys do.
    QTest::keyClick(one, Qt::Key_End);
    EXPECT_EQ(one->SelectedRow(), doc->rowCount - 1);
    QTest::keyClick(one, Qt::Key_Home);
    EXPECT_EQ(one->SelectedRow(), 0);
}

TEST_F(FolderNavigationTest, KeysScrollBothPanesWithinTheList) {
    CDirVelDoc* doc = OpenWithChanges();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    Select(one, 0);
    QTest::keyClick(one, Qt::Key_Up);
    EXPECT_EQ(one->TopRow(), 0);
    QTest::keyClick(one, Qt::Key_Down);
    EXPECT_EQ(two->TopRow(), 1);
    QTest::keyClick(one, Qt::Key_PageDown);
    EXPECT_EQ(two->TopRow(), 17);
    const int last = two->verticalScrollBar()->maximum();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(one, Qt::Key_PageDown);
    EXPECT_EQ(one->TopRow(), last);
    EXPECT_EQ(two->TopRow(), last);
    EXPECT_LE(two->TopRow(), doc->rowCount - 1);
    SaveShot(app->MainFrame(), "folderwindow-last-page");
    // Home and End are the window's Folder Top and Folder End.
    QTest::keyClick(one, Qt::Key_Home);
    EXPECT_EQ(two->TopRow(), 0);
    QTest::keyClick(one, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(two->TopRow(), last);
    // The wheel and the scroll bar of one pane move the other.
    two->verticalScrollBar()->setValue(3);
    EXPECT_EQ(one->TopRow(), 3);
}

TEST_F(FolderNavigationTest, RefreshKeepsTheFirstVisibleRowAndTheSecondPanesSort) {
    CDirVelDoc* doc = OpenWithChanges();
    ASSERT_NE(doc, nullptr);
    app->settings.SaveVPos = 1;
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    EXPECT_EQ(doc->Data().sortSide, Side::Left);
    one->OnNextChange();
    ASSERT_EQ(one->TopRow(), 4);
    ASSERT_EQ(::unlink((left + "/r70").c_str()), 0);
    app->MainFrame()->ExecuteCommand(ID_REFRESH);
    Pump();
    EXPECT_EQ(doc->rowCount, 80);
    EXPECT_EQ(one->TopRow(), 4);
    EXPECT_EQ(two->TopRow(), 4);
    // After a comparison the second pane sorted last.
    EXPECT_EQ(doc->Data().sortSide, Side::Right);
    EXPECT_EQ(Names(two)[1], "r01");
    EXPECT_EQ(two->Model()->CellText(70, 0), "r70");
    EXPECT_EQ(one->Model()->CellText(70, 0), "");
}

TEST_F(FolderNavigationTest, ScrollingPaintsOnlyTheVisibleRows) {
    CDirVelDoc* doc = OpenWithChanges();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    one->viewport()->grab();
    const long before = one->PaintedCells();
    one->verticalScrollBar()->setValue(30);
    one->viewport()->grab();
    const int visible = one->viewport()->height() / one->rowHeight(0) + 1;
    int columns = 0; // the hidden columns (width 0) are not drawn at all
    for (int c = 0; c < DirRowsModel::kColumns; ++c)
        columns += one->columnWidth(c) > 0 ? 1 : 0;
    const long painted = one->PaintedCells() - before;
    EXPECT_GT(painted, 0);
    EXPECT_LE(painted, visible * columns);
}

TEST_F(FolderWindowTest, DoubleClickOnDotDotOpensTheParents) {
    left = MakeFolder(MakeFolder(dir + "/p1") + "/left");
    right = MakeFolder(MakeFolder(dir + "/p2") + "/right");
    WriteFile(left + "/a", "1");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    const int dotdot = RowNamed(one, "..");
    ASSERT_EQ(dotdot, 0);
    const QRect cell = one->visualRect(one->Model()->index(dotdot, 0));
    QTest::mouseClick(one->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(one->viewport(), Qt::LeftButton, {}, cell.center());
    Pump();
    EXPECT_TRUE(IsOpen(JoinCompareKey(dir + "/p1", dir + "/p2"))) << Texts();
}

TEST_F(FolderWindowTest, EditOpensTheEditorOrTheFileManager) {
    WriteFile(left + "/both.txt", "1");
    WriteFile(right + "/both.txt", "2");
    WriteFile(right + "/right.txt", "r");
    MakeFolder(left + "/sub");
    MakeFolder(right + "/sub");
    ASSERT_TRUE(Start());
    std::vector<std::string> explored, edited;
    app->openFolder = [&](const std::string& p) {
        explored.push_back(p);
        return true;
    };
    app->startProcess = [&](const std::string&, const std::vector<std::string>& args) {
        edited = args;
        return true;
    };
    app->settings.EditorPath = "ed %P %P1 %P2";
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    Select(one, RowNamed(one, "right.txt")); // a placeholder on this side
    one->OnEditEntry();
    Select(one, RowNamed(one, "sub"));
    app->MainFrame()->ExecuteCommand(ID_DIR_EDIT_ENTRY);
    app->MainFrame()->ExecuteCommand(ID_EDIT_SECOND);
    EXPECT_EQ(explored, (std::vector<std::string>{left, left + "/sub", right}));
    Select(two, RowNamed(two, "both.txt"));
    two->OnEditEntry();
    EXPECT_EQ(edited, (std::vector<std::string>{right + "/both.txt", left + "/both.txt",
                                                right + "/both.txt"}));
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(FolderWindowTest, ThisPathToTheOtherPrefillsTheTwoPathDialog) {
    WriteFile(right + "/right.txt", "r");
    WriteFile(dir + "/other.txt", "o");
    ASSERT_TRUE(Start());
    int fileMode = -1, focusSecond = -1;
    std::string prefilled1, prefilled2;
    app->runPathsDialog = [&](CComparePathsDlg& d) {
        fileMode = d.FileMode;
        focusSecond = d.FocusSecond;
        prefilled1 = d.Paths[Side::Left];
        prefilled2 = d.Paths[Side::Right];
        d.Paths[Side::Left] = dir + "/other.txt";
        return true;
    };
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* two = Pane(doc, 2);
    Select(two, RowNamed(two, "right.txt"));
    std::unique_ptr<QMenu> menu(two->CreateRowMenu(two));
    menu->actions()[3]->trigger();
    EXPECT_EQ(fileMode, 1);
    EXPECT_EQ(focusSecond, 1);
    EXPECT_EQ(prefilled1, "");
    EXPECT_EQ(prefilled2, right + "/right.txt");
    EXPECT_TRUE(IsOpen(JoinCompareKey(dir + "/other.txt", right + "/right.txt"))) << Texts();
}

void Drop(CDirVelView* pane, const QStringList& paths, Qt::KeyboardModifiers modifiers) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls.push_back(QUrl::fromLocalFile(p));
    data.setUrls(urls);
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(pane->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(pane->viewport(), &drop);
}

TEST_F(FolderWindowTest, DropsReplaceThisSideOrGoToTheApplication) {
    const std::string third = MakeFolder(dir + "/third");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    Drop(Pane(doc, 2), {QString::fromStdString(third)}, Qt::NoModifier);
    EXPECT_TRUE(IsOpen(JoinCompareKey(left, third))) << Texts();
    // With Shift, one path waits for its partner as a drop on the main window does.
    Drop(Pane(doc, 1), {QString::fromStdString(third)}, Qt::ShiftModifier);
    EXPECT_EQ(app->PendingPath, third);
}

} // namespace
} // namespace vel::test

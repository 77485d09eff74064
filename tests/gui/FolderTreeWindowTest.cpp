// The folder window's tree mode: folders opened and closed by the keys and the mouse
// with both panes on the same rows, and what the other commands do in the open tree.

#include "FolderWindowTestSupport.h"

#include "core/settings/Settings.h"
#include "gui/res/Resource.h"
#include "gui/views/DirRowDelegate.h"
#include "support/TempFiles.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest/QtTest>

namespace vel::test {
namespace {

class FolderTreeWindowTest : public FolderWindowTest {
protected:
    // a/b/f differs two levels down; a/g and v/x are the same.
    CDirVelDoc* OpenTree() {
        for (const std::string& side : {left, right}) {
            MakeFolder(side + "/a");
            MakeFolder(side + "/a/b");
            MakeFolder(side + "/v");
            WriteFile(side + "/a/g", "same\n");
            WriteFile(side + "/v/x", "same\n");
        }
        WriteFile(left + "/a/b/f", "left\n");
        WriteFile(right + "/a/b/f", "right\n");
        if (!Start())
            return nullptr;
        app->settings.FolderTree = 1;
        app->settings.CheckNestDir = 1;
        CDirVelDoc* doc = Open();
        if (doc)
            for (int side : {1, 2})
                Pane(doc, side)->setFont(QFont(QString::fromLatin1(kPinnedSans), 10));
        Pump();
        return doc;
    }
    // Both panes show the same rows at the same heights; the names of the rows.
    static std::vector<std::string> AlignedNames(CDirVelDoc* doc) {
        CDirVelView* one = Pane(doc, 1);
        CDirVelView* two = Pane(doc, 2);
        EXPECT_EQ(one->Model()->rowCount(), two->Model()->rowCount());
        for (int r = 0; r < one->Model()->rowCount(); ++r)
            EXPECT_EQ(one->visualRect(one->Model()->index(r, 0)).top(),
                      two->visualRect(two->Model()->index(r, 0)).top())
                << "row " << r;
        std::vector<std::string> names;
        for (const std::string& name : Names(one))
            if (name != "..")
                names.push_back(name);
        return names;
    }
    // True when the pane draws an expander in the row's name cell (the text colour at
    // its middle) and the name stands right of it.
    static bool DrawsExpander(CDirVelDoc* doc, int side, int row) {
        CDirVelView* pane = Pane(doc, side);
        const QRect cell = pane->visualRect(pane->Model()->index(row, 0));
        const QRect box = DirRowDelegate::ExpanderRect(cell, doc->DepthOf(row));
        const QImage shot = pane->viewport()->grab().toImage();
        return shot.pixelColor(box.center()) == QColor(Qt::black);
    }
};

TEST_F(FolderTreeWindowTest, FoldersOpenAndCloseInBothPanes) {
    CDirVelDoc* doc = OpenTree();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "v"}));
    const int a = RowNamed(one, "a");
    EXPECT_TRUE(DrawsExpander(doc, 1, a));
    EXPECT_TRUE(DrawsExpander(doc, 2, a));

    Select(one, a);
    QTest::keyClick(one, Qt::Key_Right);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "b", "g", "v"}));
    // One step of indentation per level, in both panes.
    const int b = RowNamed(two, "b");
    EXPECT_EQ(doc->DepthOf(b), 1);
    EXPECT_TRUE(DrawsExpander(doc, 2, b));
    EXPECT_FALSE(DrawsExpander(doc, 1, RowNamed(one, "g")));
    SaveShot(app->MainFrame(), "foldertree-open");

    QTest::keyClick(one, Qt::Key_Left);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "v"}));
    // * opens everything below; Left on a file goes to its folder, Minus closes it.
    QTest::keyClick(one, Qt::Key_Asterisk);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "b", "f", "g", "v"}));
    Select(two, RowNamed(two, "f"));
    QTest::keyClick(two, Qt::Key_Left);
    EXPECT_EQ(two->SelectedRow(), RowNamed(two, "b"));
    QTest::keyClick(two, Qt::Key_Minus);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "b", "g", "v"}));
    // A click on the expander of a closed folder opens it.
    const QRect cell = two->visualRect(two->Model()->index(RowNamed(two, "v"), 0));
    QTest::mouseClick(two->viewport(), Qt::LeftButton, Qt::NoModifier,
                      DirRowDelegate::ExpanderRect(cell, 0).center());
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "b", "g", "v", "x"}));
    // Enter on a folder pair toggles it.
    Select(one, RowNamed(one, "v"));
    QTest::keyClick(one, Qt::Key_Return);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "b", "g", "v"}));
}

TEST_F(FolderTreeWindowTest, FoldersThatTieUnderAColumnStandInNameOrder) {
    // Enough folders that the order they are read in is not their name order.
    std::vector<std::string> folders;
    for (char c = 'a'; c <= 'p'; ++c)
        folders.push_back(std::string("d") + c);
    for (const std::string& side : {left, right})
        for (const std::string& name : folders) {
            MakeFolder(side + "/" + name);
            WriteFile(side + "/" + name + "/f", "same\n");
        }
    WriteFile(left + "/zz.txt", "file\n");
    ASSERT_TRUE(Start());
    app->settings.FolderTree = 1;
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    std::vector<std::string> expected = {".."};
    expected.insert(expected.end(), folders.begin(), folders.end());
    expected.push_back("zz.txt");
    // Size up and down, and type: the folders are equal under each.
    for (int column : {1, 1, 2}) {
        SCOPED_TRACE(column);
        one->OnColumnClick(column);
        Pump();
        EXPECT_EQ(Names(one), expected);
    }
}

TEST_F(FolderTreeWindowTest, ExpandDifferencesThenWalkSaveAndOpen) {
    CDirVelDoc* doc = OpenTree();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    app->MainFrame()->ExecuteCommand(ID_EXPAND_DIFFERENCES);
    EXPECT_EQ(AlignedNames(doc), (std::vector<std::string>{"a", "b", "f", "g", "v"}));
    // a, a/b and a/b/f differ, and the status bar counts them.
    EXPECT_NE(doc->StatusText().find("(3)"), std::string::npos) << doc->StatusText();
    // Next Change from the top stops one row above the block (the ".." row).
    app->MainFrame()->ExecuteCommand(ID_NEXT_CHANGE);
    EXPECT_EQ(one->TopRow(), RowNamed(one, "a") - 1);
    // Save Results names each row by its path below the compared folder.
    const std::string report = dir + "/tree.txt";
    ASSERT_TRUE(doc->SaveResultsText(report, 60, false));
    const std::string text = ReadAll(report);
    EXPECT_NE(text.find("L|a/b/f "), std::string::npos) << text;
    EXPECT_NE(text.find("R|a/b/f "), std::string::npos) << text;
    // Enter on a file pair two levels down opens its comparison.
    Select(one, RowNamed(one, "f"));
    QTest::keyClick(one, Qt::Key_Return);
    Pump();
    EXPECT_TRUE(IsOpen(JoinCompareKey(left + "/a/b/f", right + "/a/b/f")));
    // Leaving tree mode shows the top level alone again.
    Select(one, 0);
    app->MainFrame()->ExecuteCommand(ID_VIEW_FOLDER_TREE);
    EXPECT_EQ(app->settings.FolderTree, 0);
}

} // namespace
} // namespace vel::test

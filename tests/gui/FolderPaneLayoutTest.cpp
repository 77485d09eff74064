// The two folder panes as one list: every pair of rows on one line whatever the panes
// scroll to, however wide their columns are.

#include "FolderWindowTestSupport.h"

#include "gui/framework/QtText.h"
#include "gui/res/Translation.h"
#include "gui/views/DirRowDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

namespace vel::test {
namespace {

// 60 rows on both sides and one name on the first side only that is far wider than
// its pane; the stored Name width is wider than the first pane and narrower than the
// second, so only the first pane's columns need a horizontal scroll bar.
class FolderPaneAlignmentTest : public FolderWindowTest {
protected:
    CDirVelDoc* OpenWithOneLongName() {
        WriteFile(storeFile.toStdString(), "[FolderHeader]\nHeader0=400\n");
        for (int i = 0; i < 60; ++i) {
            const std::string name = "/f" + std::to_string(100 + i) + ".py";
            WriteFile(left + name, "x");
            WriteFile(right + name, "x");
        }
        WriteFile(left + "/" + std::string(200, 'w') + ".py", "x");
        return Open();
    }
    static int LastRowY(CDirVelView* pane) {
        return pane->rowViewportPosition(pane->Model()->rowCount() - 1);
    }
};

TEST_F(FolderPaneAlignmentTest, TheLastRowStaysOnOneLineInBothPanes) {
    CDirVelDoc* doc = OpenWithOneLongName();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    auto* splitter = qobject_cast<QSplitter*>(one->parentWidget());
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({350, 600});
    Pump();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool bars; // the horizontal bars are shown
    };
    const std::vector<Step> steps = {
        {"Ctrl+End", [&] { QTest::keyClick(one, Qt::Key_End, Qt::ControlModifier); }, true},
        {"Home, then Page Down to the end",
         [&] {
             QTest::keyClick(two, Qt::Key_Home);
             for (int i = 0; i < 6; ++i)
                 QTest::keyClick(two, Qt::Key_PageDown);
         },
         true},
        {"a smaller window, the wider pane on the right, then Ctrl+End",
         [&] {
             app->MainFrame()->resize(900, 500);
             Pump();
             splitter->setSizes({600, 250});
             Pump();
             QTest::keyClick(two, Qt::Key_End, Qt::ControlModifier);
         },
         true},
        {"a window wide enough for the columns in both panes, then Ctrl+End",
         [&] {
             app->MainFrame()->resize(1600, 800);
             Pump();
             splitter->setSizes({780, 780});
             Pump();
             QTest::keyClick(one, Qt::Key_End, Qt::ControlModifier);
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Pump();
        EXPECT_EQ(one->horizontalScrollBar()->isVisible(), step.bars);
        EXPECT_EQ(two->horizontalScrollBar()->isVisible(), step.bars);
        EXPECT_EQ(one->viewport()->height(), two->viewport()->height());
        EXPECT_EQ(one->TopRow(), two->TopRow());
        const int y = LastRowY(one);
        EXPECT_EQ(y, LastRowY(two));
        // The last row is shown whole at the foot of both panes.
        EXPECT_LE(y + one->rowHeight(0), one->viewport()->height());
        EXPECT_GT(y + 2 * one->rowHeight(0), one->viewport()->height());
    }
}

// With no widths stored, each shown column is as wide as its title and texts need,
// within the pane, in English and in Japanese.
TEST_F(FolderWindowTest, ColumnsTakeTheWidthsTheirTextsNeed) {
    WriteFile(left + "/notes.txt", "a");
    WriteFile(right + "/notes.txt", "b");
    WriteFile(left + "/" + std::string(200, 'n') + ".txt", "x");
    for (bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        if (japanese) {
            ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
        }
        CDirVelDoc* doc = Open();
        ASSERT_NE(doc, nullptr);
        for (int side : {1, 2}) {
            CDirVelView* pane = Pane(doc, side);
            QHeaderView* header = pane->horizontalHeader();
            const QFontMetrics cells = pane->fontMetrics();
            const int row = RowNamed(pane, "notes.txt");
            ASSERT_GE(row, 0);
            int total = 0;
            for (int c = 0; c < DirRowsModel::kColumns; ++c) {
                const int width = header->sectionSize(c);
                total += width;
                // The Part's hidden columns stay hidden; Name gives way to the pane.
                if (c == 3 || c == 5 || c == 6) {
                    EXPECT_EQ(width, 0) << c;
                    continue;
                }
                const int title =
                    header->fontMetrics().horizontalAdvance(DirRowsModel::ColumnTitle(c));
                EXPECT_GT(width, title) << c;
                if (c != 0) {
                    const QString text = ToQt(pane->Model()->CellText(row, c));
                    EXPECT_GE(width, cells.horizontalAdvance(text) + 12)
                        << c << " " << text.toStdString();
                }
            }
            EXPECT_LE(total, pane->viewport()->width());
            EXPECT_GT(header->sectionSize(0), 140) << "the long name takes the room there is";
            EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
        }
        SaveShot(app->MainFrame(), japanese ? "folder-columns-ja" : "folder-columns-en");
        Stop();
        RemoveTranslation();
    }
}

// Both panes take one set of column widths, so that a name is cut, or not, alike on
// both sides, also with the splitter off the middle; in tree mode the Name column takes
// the indent and the expander before a name too.
TEST_F(FolderWindowTest, BothPanesFitTheirNamesAlike) {
    // One level down, the shorter name needs the wider column for its indent.
    const std::string wide(40, 'w');
    const std::string deep(38, 'w');
    for (const std::string& side : {left, right}) {
        MakeFolder(side + "/sub");
        WriteFile(side + "/" + wide + ".txt", "x");
        WriteFile(side + "/sub/" + deep + ".txt", side);
    }
    const struct {
        bool tree;
        int window;
        QList<int> sizes;
        bool whole; // the name below is whole in both panes
    } cases[] = {
        {false, 1000, {380, 600}, false},
        {true, 1600, {780, 780}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tree ? "tree" : "list");
        ASSERT_TRUE(Start());
        app->settings.FolderTree = c.tree ? 1 : 0;
        CDirVelDoc* doc = Open();
        ASSERT_NE(doc, nullptr);
        CDirVelView* one = Pane(doc, 1);
        CDirVelView* two = Pane(doc, 2);
        app->MainFrame()->resize(c.window, 700);
        Pump();
        auto* splitter = qobject_cast<QSplitter*>(one->parentWidget());
        ASSERT_NE(splitter, nullptr);
        splitter->setSizes(c.sizes);
        Pump();
        if (c.tree) {
            Select(one, RowNamed(one, "sub"));
            QTest::keyClick(one, Qt::Key_Right);
            Pump();
        }
        for (int column = 0; column < DirRowsModel::kColumns; ++column)
            EXPECT_EQ(one->horizontalHeader()->sectionSize(column),
                      two->horizontalHeader()->sectionSize(column))
                << column;
        if (!c.whole)
            continue;
        const std::string name = deep + ".txt";
        for (CDirVelView* pane : {one, two}) {
            const int row = RowNamed(pane, name);
            ASSERT_GE(row, 0);
            const QRect cell = pane->visualRect(pane->Model()->index(row, 0));
            EXPECT_GE(pane->horizontalHeader()->sectionSize(0),
                      DirRowDelegate::IndentOf(cell, doc->DepthOf(row)) +
                          pane->fontMetrics().horizontalAdvance(ToQt(name)) + 4);
        }
        Stop();
    }
}

TEST_F(FolderWindowTest, TheSelectedRowStaysFramedWithoutTheFocus) {
    for (const char* name : {"/a.txt", "/b.txt", "/c.txt"}) {
        WriteFile(left + name, "x");
        WriteFile(right + name, "x");
    }
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    const int row = RowNamed(one, "b.txt");
    ASSERT_GE(row, 0);
    Select(one, row);
    two->setFocus();
    app->MainFrame()->activateWindow();
    Pump();
    ASSERT_FALSE(one->hasFocus());
    const QImage shot = one->viewport()->grab().toImage();
    const QColor frame = one->palette().color(QPalette::Inactive, QPalette::Highlight);
    const QRect selected = one->visualRect(one->Model()->index(row, 0));
    const QRect other = one->visualRect(one->Model()->index(row + 1, 0));
    EXPECT_EQ(shot.pixelColor(selected.left() + 1, selected.center().y()), frame);
    EXPECT_EQ(shot.pixelColor(other.left() + 1, other.center().y()),
              ColorFromRef(app->settings.Same));
    // Inside the frame the row keeps its state colour.
    EXPECT_EQ(shot.pixelColor(selected.right() - 4, selected.center().y()),
              ColorFromRef(app->settings.Same));
    SaveShot(app->MainFrame(), "folder-selection-without-focus");
}

TEST_F(FolderWindowTest, BothHeadersShowTheSortColumnAndDirection) {
    WriteFile(left + "/a.txt", "x");
    WriteFile(right + "/a.txt", "xy");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* one = Pane(doc, 1);
    CDirVelView* two = Pane(doc, 2);
    struct Case {
        CDirVelView* clicked; // null: as opened
        int column;
        int section;
        Qt::SortOrder order;
    };
    const std::vector<Case> cases = {{nullptr, 0, 0, Qt::AscendingOrder},
                                     {two, 1, 1, Qt::AscendingOrder},
                                     {two, 1, 1, Qt::DescendingOrder},
                                     {one, 1, 1, Qt::AscendingOrder},
                                     {one, 4, 4, Qt::AscendingOrder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        if (c.clicked) {
            QHeaderView* header = c.clicked->horizontalHeader();
            const QPoint middle(header->sectionViewportPosition(c.column) +
                                    header->sectionSize(c.column) / 2,
                                header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
            Pump();
        }
        for (CDirVelView* pane : {one, two}) {
            EXPECT_TRUE(pane->horizontalHeader()->isSortIndicatorShown());
            EXPECT_EQ(pane->horizontalHeader()->sortIndicatorSection(), c.section);
            EXPECT_EQ(pane->horizontalHeader()->sortIndicatorOrder(), c.order);
        }
    }
}

} // namespace
} // namespace vel::test

// The file panes in a real window: what they paint at known rows, the drag
// selection, Ctrl+click, Copy, the keys and commands, the title of the main window.

#include "FilePaneSupport.h"

#include "core/engine/FileComparison.h"
#include "core/engine/ResultBuilder.h"
#include "core/text/Encoding.h"
#include "gui/dialogs/CompareLinesDlg.h"
#include "gui/dialogs/FindDlg.h"
#include "gui/dialogs/JumpLineDlg.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/DocTemplate.h"
#include "gui/res/Resource.h"
#include "gui/res/Translation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace vel::test {
namespace {

TEST_F(FilePaneTest, RowsArePaintedInTheColoursOfTheirStates) {
    ASSERT_TRUE(Open("one\ntwo\nthree\nfour\n", "one\nTWO\nthree\nfive\nsix\n"));
    const int changed = FindRow(Side::Left, kRowOnly1);
    const int filler = FindRow(Side::Left, kRowFiller1);
    ASSERT_GE(changed, 0);
    ASSERT_GE(filler, 0);
    for (int flickerOff : {0, 1}) {
        SCOPED_TRACE(flickerOff ? "off-screen bitmap" : "straight on the pane");
        app->settings.FlickerOff = flickerOff;
        const PaneMetrics m = pane1->Metrics();
        const QImage left = Shot(pane1, "pane-states-left");
        const QImage right = Shot(pane2, "pane-states-right");
        const int far = m.width - 2; // right of every text
        EXPECT_EQ(At(left, m, far, 0), Rgb(0xFFFFFF));
        EXPECT_EQ(At(left, m, far, changed), Rgb(0x00FFFF));
        EXPECT_EQ(At(right, m, far, changed), Rgb(0xFFFF00));
        EXPECT_EQ(At(left, m, far, filler), Rgb(0x808080));
        // The number area takes the row's colour too; a filler row has no number in it.
        EXPECT_EQ(At(left, m, 1, changed), Rgb(0x00FFFF));
        for (int x = 0; x < m.NumberAreaWidth() - 1; ++x)
            for (int y = m.RowY(filler); y < m.RowY(filler + 1); ++y)
                ASSERT_NE(left.pixelColor(x, y), Rgb(0x800000)) << x << "," << y;
        bool number = false;
        for (int x = 0; x < m.NumberAreaWidth() - 1; ++x)
            for (int y = m.RowY(0); y < m.RowY(1); ++y)
                number |= left.pixelColor(x, y) == Rgb(0x800000);
        EXPECT_TRUE(number) << "row 0 shows its number in Numb";
        // The separator, and below the last row only the Same background.
        EXPECT_EQ(left.pixelColor(m.SeparatorX(), m.RowY(0) + 1), Rgb(0x800000));
        EXPECT_EQ(left.pixelColor(m.SeparatorX(), m.height - 2), Rgb(0xFFFFFF));
        // The header band is the button face, with its label.
        EXPECT_EQ(left.pixelColor(m.width - 2, 1), pane1->palette().color(QPalette::Button));
    }
}

TEST_F(FilePaneTest, TheGridIsDottedInNumbEveryGridWidthCharacters) {
    app->settings.GridOn = 1;
    app->settings.GridWidth = 4;
    ASSERT_TRUE(Open(Lines(5), Lines(5)));
    const PaneMetrics m = pane1->Metrics();
    const QImage image = Shot(pane1, "pane-grid");
    const std::vector<int> xs = GridLineXs(m, 4);
    ASSERT_GE(xs.size(), 2u);
    ASSERT_LT(xs[1], m.width);
    int dots = 0, gaps = 0;
    for (int y = m.RowY(0); y < m.RowY(5); ++y) {
        const QColor c = image.pixelColor(xs[1], y);
        dots += c == Rgb(0x800000);
        gaps += c == Rgb(0xFFFFFF);
    }
    EXPECT_GT(dots, 5);
    EXPECT_GT(gaps, 5) << "dotted, not solid";
    EXPECT_EQ(image.pixelColor(xs[1], m.RowY(5) + 3), Rgb(0xFFFFFF)) << "not below the rows";
}

TEST_F(FilePaneTest, RefreshKeepsThePositionWhenSaveVPosIsOn) {
    ASSERT_TRUE(Open(Lines(100), Lines(100, 50)));
    for (int keep : {1, 0}) {
        app->settings.SaveVPos = keep;
        doc->SetTopLine(frame, 30);
        doc->Refresh();
        Pump();
        EXPECT_EQ(pane1->TopRow(), keep ? 30 : 0);
        EXPECT_EQ(pane2->TopRow(), pane1->TopRow());
    }
}

// Takes the place of the application at the end of the command route.
class CommandRecorder : public CCmdTarget {
public:
    explicit CommandRecorder(int id) {
        OnCommand(id, [this, id] { ids.push_back(id); });
    }
    std::vector<int> ids;
};

TEST_F(FilePaneTest, DoubleClicksOpenCompareLinesOrSendCompareProperties) {
    ASSERT_TRUE(Open(Lines(10), Lines(10, 3)));
    const PaneMetrics m = pane1->Metrics();
    pane2->setFocus();
    frame->SetActiveView(pane2);
    std::vector<QString> opened;
    DialogScript script;
    for (int i = 0; i < 2; ++i)
        script.Then([&](QDialog& d) { opened.push_back(d.windowTitle()); });
    QTest::mouseDClick(pane2->viewport(), Qt::LeftButton, {}, QPoint(100, m.lh / 2));
    QTest::mouseDClick(pane2->viewport(), Qt::LeftButton, {}, RowPoint(m, 2, 100));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.unexpected.empty());
    // The header band asks for Compare Properties, a row for Compare Lines.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("Compare Properties"),
                                            QStringLiteral("Compare Lines")}));
}

TEST_F(FilePaneTest, JumpLineFromThePanePutsTheLineOnTop) {
    // The second file has 30 extra lines at its top: its line 40 is row 69.
    ASSERT_TRUE(Open(Lines(100), Lines(30, 7) + Lines(100)));
    pane1->setFocus();
    frame->SetActiveView(pane1);
    DialogScript script;
    script.Then([](QDialog& d) {
        auto* jump = qobject_cast<CJumpLineDlg*>(&d);
        ASSERT_NE(jump, nullptr);
        jump->FileButton(1)->setChecked(true);
        jump->NumberBox()->setText(QStringLiteral("40"));
        for (QPushButton* b : jump->findChildren<QPushButton*>())
            if (b->isDefault())
                b->click(); // OK, through the dialog's own check
    });
    QTest::keyClick(pane1->viewport(), Qt::Key_G, Qt::ControlModifier);
    Pump();
    EXPECT_TRUE(script.Done());
    const int row = doc->Data().findRowByLineNo(Side::Right, 40);
    ASSERT_GT(row, 0);
    EXPECT_EQ(pane1->TopRow(), row);
    EXPECT_EQ(pane2->TopRow(), row) << "both panes follow the top row";
}

TEST_F(FilePaneTest, ACommandGivenToTheStripRunsBeforeTheKeysTypedAfterIt) {
    // Ctrl+G, then Return as soon as the line is jumped to: the Return compares the
    // line jumped to, and the strip (the focus of a new window) is left alone meanwhile.
    ASSERT_TRUE(Open(Lines(100), Lines(100, 50)));
    strip->setFocus();
    DialogScript script;
    script.Then([](QDialog& d) {
        auto* jump = qobject_cast<CJumpLineDlg*>(&d);
        ASSERT_NE(jump, nullptr);
        jump->NumberBox()->setText(QStringLiteral("40"));
        for (QPushButton* b : jump->findChildren<QPushButton*>())
            if (b->isDefault())
                b->click();
    });
    std::string compared;
    script.Then([&](QDialog& d) {
        auto* lines = qobject_cast<CCompareLinesDlg*>(&d);
        ASSERT_NE(lines, nullptr);
        compared = lines->LineNos[Side::Left];
    });
    QTest::keyClick(strip, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(strip, Qt::Key_Return);
    Pump();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.unexpected.empty());
    EXPECT_EQ(compared, "40");
}

TEST_F(FilePaneTest, FindLooksInBothSidesAndGoesRoundTheEnds) {
    // "比較" on line 2 of the left and line 5 of the right, "Line two" on line 4 of both.
    ASSERT_TRUE(
        Open("alpha\n比較 one\nbeta\nLine two\n", "alpha\n差分 one\nbeta\nLine two\nextra 比較\n"));
    const FileComparison& data = doc->Data();
    const int left2 = data.findRowByLineNo(Side::Left, 2);
    const int right5 = data.findRowByLineNo(Side::Right, 5);
    const int line4 = data.findRowByLineNo(Side::Left, 4);
    ASSERT_TRUE(left2 > 0 && line4 > left2 && right5 > line4);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* typed; // the Find dialog's text; nullptr: no dialog
        bool matchCase;
        int top;
        bool notFound;
    } steps[] = {
        {Qt::Key_F, Qt::ControlModifier, "比較", false, left2, false},
        {Qt::Key_F3, {}, nullptr, false, right5, false},
        {Qt::Key_F3, {}, nullptr, false, left2, false},                 // round the end
        {Qt::Key_F3, Qt::ShiftModifier, nullptr, false, right5, false}, // and back
        {Qt::Key_F, Qt::ControlModifier, "line TWO", false, line4, false},
        {Qt::Key_F, Qt::ControlModifier, "line TWO", true, line4, true},
    };
    // A new window's keys go to the strip, which hands Find to the first pane.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed ? s.typed : "repeat");
        boxes.clear();
        DialogScript script;
        if (s.typed)
            script.Then([&](QDialog& d) {
                auto* find = qobject_cast<CFindDlg*>(&d);
                ASSERT_NE(find, nullptr);
                find->TextBox()->setText(QString::fromUtf8(s.typed));
                find->findChild<QCheckBox*>()->setChecked(s.matchCase);
                for (QPushButton* b : find->findChildren<QPushButton*>())
                    if (b->isDefault())
                        b->click();
            });
        // The main window active again once a dialog has gone, as the window manager does.
        app->MainFrame()->activateWindow();
        QApplication::setActiveWindow(app->MainFrame());
        QTest::keyClick(strip, s.key, s.mods);
        Pump();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.unexpected.empty());
        EXPECT_EQ(pane1->TopRow(), s.top);
        EXPECT_EQ(pane2->TopRow(), s.top);
        EXPECT_EQ(boxes.size(), s.notFound ? 1u : 0u) << Texts();
        if (s.notFound && !boxes.empty()) {
            EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("line TWO")));
        }
    }
}

TEST_F(FilePaneTest, ABookmarkedSelectedRowIsLSelWithItsNumberAreaInBook) {
    ASSERT_TRUE(Open(Lines(20), Lines(20, 5)));
    doc->ToggleBookmark(3);
    doc->SetSelected(Side::Left, 3, true);
    doc->SetSelected(Side::Left, 4, true);
    doc->ToggleBookmark(6);
    const PaneMetrics m = pane1->Metrics();
    const QImage image = Shot(pane1, "pane-bookmark-selection");
    const int far = m.width - 2;
    EXPECT_EQ(At(image, m, far, 3), Rgb(0x0080FF));
    EXPECT_EQ(At(image, m, 1, 3), Rgb(0x00FF00));
    EXPECT_EQ(At(image, m, far, 4), Rgb(0x0080FF)) << "a selected changed row";
    EXPECT_EQ(At(image, m, 1, 4), Rgb(0x00FFFF));
    EXPECT_EQ(At(image, m, far, 6), Rgb(0xFFFFFF));
    EXPECT_EQ(At(image, m, 1, 6), Rgb(0x00FF00));
}

TEST_F(FilePaneTest, WithLineNumWidthZeroTheNumberAreaIsSevenPixelsAndStillColoured) {
    app->settings.LineNumWidth = 0;
    ASSERT_TRUE(Open(Lines(10), Lines(10, 3)));
    doc->ToggleBookmark(0);
    const PaneMetrics m = pane1->Metrics();
    ASSERT_EQ(m.NumberAreaWidth(), 7);
    const QImage image = Shot(pane1, "pane-numwidth-0");
    EXPECT_EQ(At(image, m, 3, 0), Rgb(0x00FF00));
    EXPECT_EQ(At(image, m, 3, 2), Rgb(0x00FFFF));
    EXPECT_EQ(At(image, m, 6, 2), Rgb(0x800000)) << "the separator at x 6";
    for (int x = 0; x < 6; ++x)
        EXPECT_NE(At(image, m, x, 1), Rgb(0x800000)) << "no number drawn";
}

TEST_F(FilePaneTest, AComparisonWithoutRowsShowsTheHeaderAndSameOnlyAndStaysOnTop) {
    ASSERT_TRUE(Open("", ""));
    ASSERT_EQ(doc->rowCount, 0);
    const PaneMetrics m = pane1->Metrics();
    const QImage image = Shot(pane1, "pane-no-rows");
    for (int y = m.FirstRowY(); y < m.height; y += 7)
        for (int x = 0; x < m.width; x += 13)
            ASSERT_EQ(image.pixelColor(x, y), Rgb(0xFFFFFF)) << x << "," << y;
    EXPECT_EQ(image.pixelColor(m.width - 2, 2), pane1->palette().color(QPalette::Button));
    for (int key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End})
        QTest::keyClick(pane1, Qt::Key(key));
    pane1->VScroll(ScrollAction::Track, 1, 5);
    EXPECT_EQ(pane1->TopRow(), 0);
    EXPECT_EQ(doc->topRow, 0);
}

TEST_F(FilePaneTest, ABinaryComparisonNumbersItsRowsInHexadecimal) {
    app->settings.BinMode = 1;
    std::string a(64, 'a'), b(64, 'a');
    b[40] = 'b';
    ASSERT_TRUE(Open(a, b));
    ASSERT_TRUE(doc->IsBinary());
    ASSERT_GE(doc->rowCount, 2);
    EXPECT_EQ(FormatRowNumber(doc->Rows().rowWithoutText(Side::Left, 1).lineNo, 5, true), "00010");
    const PaneMetrics m = pane1->Metrics();
    const QImage image = Shot(pane1, "pane-binary");
    bool number = false;
    for (int x = 0; x < m.NumberAreaWidth() - 1; ++x)
        for (int y = m.RowY(1); y < m.RowY(2); ++y)
            number |= image.pixelColor(x, y) == Rgb(0x800000);
    EXPECT_TRUE(number);
}

TEST_F(FilePaneTest, CopyOfBinaryRowsPutsTheirHexRowsOnTheClipboard) {
    app->settings.BinMode = 1;
    const std::string bytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"; // rows of 16, 16 and 4
    ASSERT_TRUE(Open(bytes, bytes));
    ASSERT_EQ(doc->rowCount, 3);
    const auto row = [&](int first, int count) {
        return FormatBinaryRow(reinterpret_cast<const unsigned char*>(bytes.data()) + first,
                               count) +
               "\n";
    };
    CMainFrame* main = app->MainFrame();
    pane1->setFocus();
    frame->SetActiveView(pane1);
    doc->SetSelected(Side::Left, 1, true);
    doc->SetSelected(Side::Left, 2, true);
    ASSERT_TRUE(main->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), row(16, 16) + row(32, 4));
    doc->SetSelected(Side::Left, 1, false);
    ASSERT_TRUE(main->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), row(32, 4));
    doc->ClearSelection(Side::Left);
    EXPECT_FALSE(doc->HasSelection(Side::Left));
}

class DragTest : public FilePaneTest {
protected:
    void SetUp() override {
        FilePaneTest::SetUp();
        ASSERT_TRUE(Open(Lines(40), Lines(40, 30)));
        ShowRows(32);
        m = pane1->Metrics();
    }
    void Drag(CFileVelView* pane, int from, int to) {
        QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, RowPoint(m, from));
        QTest::mouseMove(pane->viewport(), RowPoint(m, to));
        QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, RowPoint(m, to));
    }
    PaneMetrics m;
};

TEST_F(DragTest, DraggingSelectsFromTheAnchorUpToButNotIncludingThePointersRow) {
    const struct {
        int from, to;
        std::vector<int> selected;
    } cases[] = {{10, 14, {10, 11, 12, 13}}, {10, 7, {8, 9, 10}}, {5, 5, {}}};
    for (const auto& c : cases) {
        Drag(pane1, c.from, c.to);
        EXPECT_EQ(Selected(Side::Left), c.selected) << c.from << " to " << c.to;
        EXPECT_TRUE(Selected(Side::Right).empty());
    }
    SaveShot(pane1->viewport(), "pane-drag-selection");
}

TEST_F(DragTest, CtrlClickInTheSecondPaneClearsTheFirst) {
    Drag(pane1, 2, 6);
    ASSERT_EQ(Selected(Side::Left).size(), 4u);
    QTest::mouseClick(pane2->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(m, 9, 200));
    EXPECT_TRUE(Selected(Side::Left).empty());
    EXPECT_EQ(Selected(Side::Right), std::vector<int>{9});
    QTest::mouseClick(pane2->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(m, 9, 200));
    EXPECT_TRUE(Selected(Side::Right).empty()) << "a second Ctrl+click takes it back";
    QTest::mouseClick(pane2->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(m, 11, 200));
    QTest::mouseClick(pane1->viewport(), Qt::LeftButton, {}, RowPoint(m, 3, 200));
    EXPECT_TRUE(Selected(Side::Left).empty());
    EXPECT_TRUE(Selected(Side::Right).empty()) << "a plain click clears both sides";
}

TEST_F(DragTest, CopyPutsTheSelectedLinesOnTheClipboard) {
    CMainFrame* main = app->MainFrame();
    pane2->setFocus();
    frame->SetActiveView(pane2);
    EXPECT_FALSE(main->ExecuteCommand(ID_EDIT_COPY)) << "nothing selected: disabled";
    Drag(pane2, 28, 31);
    ASSERT_EQ(Selected(Side::Right), (std::vector<int>{28, 29, 30}));
    EXPECT_TRUE(main->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "line 29\nchanged 30\nline 31\n")
        << "LF line ends, as Linux programs paste them";
}

TEST_F(DragTest, ShiftWithTheArrowAndPageKeysSelectsRowsToCopy) {
    CMainFrame* main = app->MainFrame();
    const auto span = [](int first, int last) {
        std::vector<int> rows;
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
        return rows;
    };
    // A new window's keys go to the strip, which hands these to the first pane.
    QTest::keyClick(strip, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(Side::Left), span(0, 0)) << "the first press selects the top row";
    QTest::keyClick(strip, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(strip, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(Side::Left), span(0, 2));
    QTest::keyClick(strip, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Selected(Side::Left), span(0, 1));
    EXPECT_TRUE(main->ExecuteCommand(ID_EDIT_COPY)) << "Copy from the strip";
    Pump();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "line 1\nline 2\n");

    // A click in the second pane starts there, at the clicked row.
    QTest::mouseClick(pane2->viewport(), Qt::LeftButton, {}, RowPoint(m, 5, 200));
    pane2->setFocus();
    frame->SetActiveView(pane2);
    QTest::keyClick(pane2, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane2, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(Side::Right), span(5, 6));
    EXPECT_TRUE(Selected(Side::Left).empty());
    const int page = VerticalPage(pane2->Metrics().height, pane2->Metrics().lh);
    QTest::keyClick(pane2, Qt::Key_PageDown, Qt::ShiftModifier);
    const int end = std::min(6 + page, doc->SideRowCount(Side::Right) - 1);
    EXPECT_EQ(Selected(Side::Right), span(5, end));
    EXPECT_LE(pane2->TopRow(), end) << "the far end is kept in sight";
    EXPECT_GT(pane2->TopRow() + page, end);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pane2, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(Selected(Side::Right), span(0, 5)) << "up past the anchor, to the first row";
    EXPECT_EQ(pane2->TopRow(), 0);
    QTest::keyClick(pane2, Qt::Key_Down);
    EXPECT_EQ(Selected(Side::Right), span(0, 5)) << "a plain arrow only scrolls";
}

TEST_F(DragTest, TheTimerScrollsWhileThePointerIsBelowThePane) {
    QTest::mousePress(pane1->viewport(), Qt::LeftButton, {}, RowPoint(m, 1));
    QTest::mouseMove(pane1->viewport(), QPoint(2, m.height + 10));
    EXPECT_EQ(clock.ActiveTicks(), 1u);
    clock.Advance(std::chrono::milliseconds(100));
    EXPECT_EQ(pane1->TopRow(), 0) << "no tick before 120 ms";
    clock.Advance(std::chrono::milliseconds(140));
    EXPECT_EQ(pane1->TopRow(), 2) << "one line a tick of 120 ms";
    EXPECT_EQ(pane2->TopRow(), 2);
    QTest::mouseRelease(pane1->viewport(), Qt::LeftButton, {}, QPoint(2, m.height + 10));
    EXPECT_EQ(clock.ActiveTicks(), 0u);
    clock.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(pane1->TopRow(), 2) << "no scrolling after the release";
    const std::vector<int> rows = Selected(Side::Left);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 1);
    EXPECT_EQ(rows.back(), RowAtY(m, 2, m.height + 10, true) - 1) << "up to the pointer's row";
}

TEST_F(FilePaneTest, NextAndPreviousChangeFromTheKeyboard) {
    ASSERT_TRUE(Open(Lines(200, 100), Lines(200, 150)));
    CMainFrame* main = app->MainFrame();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    pane1->setFocus();
    frame->SetActiveView(pane1);
    QTest::keyClick(pane1, Qt::Key_F8);
    EXPECT_EQ(pane1->TopRow(), 98) << "one row of context above the change";
    EXPECT_EQ(pane2->TopRow(), 98);
    QTest::keyClick(pane1, Qt::Key_F8);
    EXPECT_EQ(pane1->TopRow(), 148);
    QTest::keyClick(pane1, Qt::Key_F8);
    EXPECT_EQ(pane1->TopRow(), 148) << "no change below";
    QTest::keyClick(pane1, Qt::Key_F7);
    EXPECT_EQ(pane1->TopRow(), 98);
    QTest::keyClick(pane1, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(pane1->TopRow(), 98) << "no change above the first one";
    QTest::keyClick(pane1, Qt::Key_End);
    EXPECT_EQ(pane1->TopRow(), doc->rowCount - 1);
    QTest::keyClick(pane1, Qt::Key_Home);
    EXPECT_EQ(pane1->TopRow(), 0);
    QTest::keyClick(pane1, Qt::Key_PageDown);
    const int page = VerticalPage(pane1->Metrics().height, pane1->Metrics().lh);
    EXPECT_EQ(pane2->TopRow(), page);
    QTest::keyClick(pane1, Qt::Key_Up);
    EXPECT_EQ(pane2->TopRow(), page - 1);
}

TEST_F(FilePaneTest, BookmarksAreSetAndVisitedFromTheTopRow) {
    ASSERT_TRUE(Open(Lines(100), Lines(100, 50)));
    CMainFrame* main = app->MainFrame();
    frame->SetActiveView(pane2);
    for (int row : {20, 60}) {
        doc->SetTopLine(frame, row);
        EXPECT_TRUE(main->ExecuteCommand(ID_BOOKMARK));
        EXPECT_TRUE(doc->IsBookmarked(row));
    }
    doc->SetTopLine(frame, 0);
    main->ExecuteCommand(ID_NEXT_MARK);
    EXPECT_EQ(pane1->TopRow(), 20);
    main->ExecuteCommand(ID_NEXT_MARK);
    EXPECT_EQ(pane1->TopRow(), 60);
    main->ExecuteCommand(ID_PREV_MARK);
    EXPECT_EQ(pane1->TopRow(), 20);
    main->ExecuteCommand(ID_BOOKMARK);
    EXPECT_FALSE(doc->IsBookmarked(20)) << "the same command clears it";
    // The pop-up menu's Set/Clear Mark acts on the row where the menu was opened.
    const PaneMetrics m = pane2->Metrics();
    pane2->SetPopupPoint(RowPoint(m, 4, 100));
    EXPECT_TRUE(pane2->OnCmdMsg(ID_SET_MARK_POPUP));
    EXPECT_TRUE(doc->IsBookmarked(24));
    pane2->SetPopupPoint(QPoint(100, 2));
    pane2->OnCmdMsg(ID_SET_MARK_POPUP);
    EXPECT_TRUE(doc->IsBookmarked(24)) << "the header is no row";
    std::unique_ptr<QMenu> popup(pane2->MakePopupMenu(nullptr));
    QStringList items;
    for (QAction* a : popup->actions())
        items.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items.join(QLatin1Char('|')).toStdString(),
              "Compare Lines...|Set/Clear Mark\tCtrl+F2|-|Compare This Line to the Other...|"
              "Edit File|-|Reload &Left As|Reload Ri&ght As|-|&Copy\tCtrl+C|-|"
              "Copy to R&ight\tAlt+Right|Copy to &Left\tAlt+Left|"
              "Copy &All to Right|Copy All &to Left|-|&Undo\tCtrl+Z|&Redo\tCtrl+Y|"
              "Sa&ve Changes\tCtrl+Shift+S");
}

TEST_F(FilePaneTest, HorizontalScrollingIsSharedOnlyWithHSyncScroll) {
    ASSERT_TRUE(Open(Lines(10), Lines(10, 2)));
    for (int sync : {0, 1}) {
        app->settings.HSyncScroll = sync;
        pane1->HScroll(ScrollAction::Track, 0);
        pane2->HScroll(ScrollAction::Track, 0);
        QTest::keyClick(pane1, Qt::Key_Right);
        QTest::keyClick(pane1, Qt::Key_Right);
        EXPECT_EQ(pane1->HorzPos(), 2);
        EXPECT_EQ(pane2->HorzPos(), sync ? 2 : 0);
        pane1->HScroll(ScrollAction::PageForward);
        EXPECT_EQ(pane1->HorzPos(), 18);
    }
}

TEST_F(FilePaneTest, TheWheelMovesThreeRowsANotch) {
    ASSERT_TRUE(Open(Lines(100), Lines(100, 50)));
    const QPoint at(50, 50);
    QWheelEvent down(at, pane1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane1->viewport(), &down);
    QApplication::sendEvent(pane1->viewport(), &down);
    EXPECT_EQ(pane2->TopRow(), 6);
    QWheelEvent up(at, pane1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &up);
    EXPECT_EQ(pane1->TopRow(), 3) << "the strip hands the wheel to the pane";
}

TEST_F(FilePaneTest, TheEditorOpensAtTheLineOfTheRowOrTheNextOneBelow) {
    ASSERT_TRUE(Open("one\ntwo\nthree\nfour\n", "one\nTWO\nthree\nfive\nsix\n"));
    const int filler = FindRow(Side::Left, kRowFiller1);
    ASSERT_GE(filler, 0);
    pane1->Edit(Side::Right, 1);
    EXPECT_EQ(launched, (std::vector<std::string>{"ed", "2", dir + "/b.txt"}));
    launched.clear();
    pane1->Edit(Side::Left, filler);
    EXPECT_TRUE(launched.empty()) << "no line of the first file at or below the filler row";
    const PaneMetrics m = pane1->Metrics();
    QTest::mouseDClick(pane2->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(m, 2, 100));
    EXPECT_EQ(launched, (std::vector<std::string>{"ed", "3", dir + "/b.txt"}));
}

TEST_F(FilePaneTest, TheMainWindowTitleFollowsTheActiveComparison) {
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), "Vel");
    ASSERT_TRUE(Open(Lines(3), Lines(3, 1)));
    const std::string title = dir + "/a.txt  -  " + dir + "/b.txt";
    EXPECT_EQ(doc->GetTitle(), title);
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), "Vel - [" + title + "]")
        << "maximised, the child's title stands in brackets";
    frame->SubWindow()->showNormal();
    Pump();
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), "Vel - " + title);
    MakeFolderPair();
    CDocument* folders = app->OpenDocumentFile(JoinCompareKey(left, right));
    ASSERT_NE(folders, nullptr);
    Pump();
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), "Vel - [" + folders->GetTitle() + "]")
        << "a new window opens maximised while the sizes hold their defaults";
    folders->OnCloseDocument();
    doc->OnCloseDocument();
    Pump();
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), "Vel");
}

TEST_F(FilePaneTest, ASecondWindowOnTheComparisonKeepsItsOwnPosition) {
    ASSERT_TRUE(Open(Lines(100), Lines(100, 50)));
    CMDIChildWnd* second = doc->GetDocTemplate()->CreateNewFrame(*doc);
    ASSERT_NE(second, nullptr);
    doc->GetDocTemplate()->InitialUpdateFrame(*second, *doc);
    Pump();
    doc->SetTopLine(frame, 40);
    auto* other = dynamic_cast<CFileVelView*>(second->GetViews().at(2));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(pane2->TopRow(), 40);
    EXPECT_EQ(other->TopRow(), 0);
    other->VScroll(ScrollAction::PageForward);
    EXPECT_GT(other->TopRow(), 0);
    EXPECT_EQ(pane1->TopRow(), 40);
}

TEST_F(FilePaneTest, ADropReplacesThePanesSideOrWithShiftGoesToTheApplication) {
    ASSERT_TRUE(Open(Lines(3), Lines(3, 1)));
    const std::string third = dir + "/c.txt";
    WriteFile(third, "c\n");
    auto drop = [&](CFileVelView* pane, Qt::KeyboardModifiers mods) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(third))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(pane->viewport(), &enter);
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(pane->viewport(), &event);
    };
    drop(pane2, Qt::NoModifier);
    ASSERT_EQ(Documents().size(), 2u) << Texts();
    EXPECT_EQ(Documents().back()->GetPathName(), JoinCompareKey(dir + "/a.txt", third));
    drop(pane1, Qt::ShiftModifier);
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(app->PendingPath, third) << "one path with Shift waits for the second";
}

// The Menu key (or Shift+F10) opens the pop-up menu for the top row, the row Enter
// compares, in a pane and in the strip (which hands it to the first pane).
TEST_F(FilePaneTest, TheMenuKeyOpensThePopUpMenuForTheTopRow) {
    ASSERT_TRUE(Open(Lines(40), Lines(40, 12)));
    for (QWidget* target : {static_cast<QWidget*>(pane1), static_cast<QWidget*>(strip)}) {
        SCOPED_TRACE(target == strip ? "strip" : "pane");
        doc->SetTopLine(frame, 11);
        doc->SetCaretRow(-1);
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              target->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(target, &key);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(doc->CaretRow(), 11);
        menu->close();
        Pump();
    }
}

TEST_F(FilePaneTest, ThePopUpMenuSpeaksJapaneseUnderAJapaneseLocale) {
    ASSERT_TRUE(Open(Lines(3), Lines(3)));
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
    std::unique_ptr<QMenu> popup(pane1->MakePopupMenu(nullptr));
    RemoveTranslation();
    const QList<QAction*> items = popup->actions();
    ASSERT_EQ(items.size(), 19);
    EXPECT_EQ(items[0]->text().toStdString(), "行の比較...");
    EXPECT_EQ(items[4]->text().toStdString(), "ファイルの編集");
    EXPECT_EQ(items[6]->text().toStdString(), "左を読み直す文字コード(&L)");
    EXPECT_EQ(items[11]->text().toStdString(), "右へコピー(&I)\tAlt+Right");
    ASSERT_NE(items[6]->menu(), nullptr);
    EXPECT_EQ(items[6]->menu()->actions().at(kReadBig5)->text().toStdString(),
              "Big5 (繁体字中国語)");
}

} // namespace
} // namespace vel::test

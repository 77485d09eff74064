// The line dialogs of a file comparison: Compare Lines with its coloured columns and
// line-end pictures, Compare the Lines and Jump to Line Number, each run modally as
// the panes run them, with a script answering the dialogs as they come up.

#include "GuiTestSupport.h"

#include "core/engine/FileComparison.h"
#include "core/paths/CompareKey.h"
#include "gui/dialogs/CompareLinesDlg.h"
#include "gui/dialogs/JumpLineDlg.h"
#include "gui/dialogs/LineDialogs.h"
#include "gui/dialogs/LineDiffEdit.h"
#include "gui/dialogs/LinePairDlg.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/res/Translation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

namespace vel::test {
namespace {

QPushButton* DefaultButton(QDialog& dlg) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->isDefault())
            return b;
    return nullptr;
}

// Colour of a pixel at a point of the box's viewport, as painted.
QColor PixelAt(CLineDiffEdit& edit, QPointF at) {
    const QImage image = edit.viewport()->grab().toImage();
    return image.pixelColor(at.toPoint());
}

// A point in the cell of a column of a line, on its second pixel row: above the
// glyphs, in the line's leading.
QPointF CellTop(CLineDiffEdit& edit, int line, int column) {
    const QRectF cell = edit.CellRect(line, column);
    return QPointF(cell.center().x(), cell.top() + 1);
}

// Dark pixels inside a rectangle of an image.
int InkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

std::vector<int> FlaggedColumns(const CLineDiffEdit& edit) {
    std::vector<int> out;
    for (std::size_t i = 0; i < edit.Flags().flags.size(); ++i)
        if (edit.Flags().flags[i])
            out.push_back(static_cast<int>(i));
    return out;
}

const QColor kSame(255, 255, 255), kDef1(255, 255, 0), kDef2(0, 255, 255);

class LineDialogsTest : public AppTest {
protected:
    // Opens a comparison of two files with these contents.
    CFileVelDoc* Open(const std::string& first, const std::string& second) {
        WriteFile(dir + "/a", first);
        WriteFile(dir + "/b", second);
        if (!app)
            Start();
        app->settings.Same = 0xFFFFFF;
        app->settings.Def1 = 0x00FFFF;
        app->settings.Def2 = 0xFFFF00;
        app->settings.Text = 0x000000;
        app->settings.TabCount = 4;
        return dynamic_cast<CFileVelDoc*>(
            app->OpenDocumentFile(JoinCompareKey(dir + "/a", dir + "/b")));
    }

    // Runs Compare Lines for two rows and hands the open dialog to `check`.
    void ShowLines(CFileVelDoc& doc, int row1, int row2,
                   std::function<void(CCompareLinesDlg&)> check) {
        DialogScript script;
        script.Then([&](QDialog& d) {
            auto* dlg = qobject_cast<CCompareLinesDlg*>(&d);
            ASSERT_NE(dlg, nullptr) << d.objectName().toStdString();
            check(*dlg);
        });
        EXPECT_TRUE(doc.ShowCompareLines(row1, row2));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.unexpected.empty());
    }
};

TEST_F(LineDialogsTest, CompareLinesColoursTheDifferingColumnsOfEachLine) {
    CFileVelDoc* doc = Open("a.c,e\n", "a,c,e\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_EQ(doc->rowCount, 1); // similar enough to pair
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        EXPECT_EQ(dlg.findChild<QLabel*>("static1003")->text(), "1");
        EXPECT_EQ(dlg.findChild<QLabel*>("static1004")->text(), "1");
        EXPECT_EQ(dlg.Edit()->toPlainText(), "a.c,e  \na,c,e  ");
        CLineDiffEdit& edit = *dlg.Edit();
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 1)), kDef1);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 2, 1)), kDef2);
        for (int column : {0, 2, 3, 4})
            EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, column)), kSame) << column;
        SaveShot(&dlg, "compare-lines");
    });
    EXPECT_FALSE(doc->ShowCompareLines(1, 0));
    EXPECT_FALSE(doc->ShowCompareLines(0, -1));
}

TEST_F(LineDialogsTest, AFillerRowShowsNoNumberAndNoText) {
    CFileVelDoc* doc = Open("x\n", "x\ny\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_EQ(doc->rowCount, 2);
    ASSERT_EQ(doc->Rows().status(Side::Left, 1), kRowFiller1);
    ShowLines(*doc, 1, 1, [&](CCompareLinesDlg& dlg) {
        EXPECT_EQ(dlg.findChild<QLabel*>("static1003")->text(), "");
        EXPECT_EQ(dlg.findChild<QLabel*>("static1004")->text(), "2");
        EXPECT_EQ(dlg.Edit()->toPlainText(), "  \ny  ");
        EXPECT_EQ(dlg.BreakKinds[Side::Left], 0);
        EXPECT_EQ(dlg.BreakKinds[Side::Right], 3);
    });
}

TEST_F(LineDialogsTest, ControlCharactersKeepOneColumnEachAndTheTwoRows) {
    // Control characters, which a text box may drop or take as a break, show as U+FFFD.
    CFileVelDoc* doc = Open("a\x01"
                            "b\fc\n",
                            "a\x01"
                            "b\fd\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_EQ(doc->rowCount, 1);
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        CLineDiffEdit& edit = *dlg.Edit();
        EXPECT_EQ(edit.toPlainText(), QString::fromUtf16(u"a\uFFFDb\uFFFDc  \na\uFFFDb\uFFFDd  "));
        EXPECT_EQ(edit.document()->blockCount(), 2);
        EXPECT_EQ(FlaggedColumns(edit), (std::vector<int>{4}));
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 2, 4)), kDef2);
    });
}

TEST_F(LineDialogsTest, DirectionalControlsShowAsMarksInTheirPlace) {
    // Applied, RLO and the isolates would draw this line as `x = "user"; // adm...`.
    CFileVelDoc* doc = Open("x = \"user\u202E \u2066// admin\u2069 \u2066\";\n", "x = \"user\";\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_EQ(doc->rowCount, 1);
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        const QString shown = dlg.Edit()->toPlainText();
        EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0),
                  QString::fromUtf16(u"x = \"user\u21FD \u21FE// admin\u21E4 \u21FE\";  "));
        for (char16_t control : {u'\u202E', u'\u2066', u'\u2069'})
            EXPECT_FALSE(shown.contains(QChar(control)));
    });
}

TEST_F(LineDialogsTest, TheCellsFollowTheTextWhenItScrolls) {
    std::string left(200, '.'), right(200, '.');
    right[150] = ',';
    CFileVelDoc* doc = Open(left + "\n", right + "\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        CLineDiffEdit& edit = *dlg.Edit();
        QScrollBar* bar = edit.horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(static_cast<int>(edit.ColumnWidth() * 140));
        const QRectF cell = edit.CellRect(1, 150);
        ASSERT_GT(cell.left(), 0);
        ASSERT_LT(cell.right(), edit.viewport()->width());
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 150)), kDef1);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 2, 150)), kDef2);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 149)), kSame);
        SaveShot(&dlg, "compare-lines-scrolled");
    });
}

TEST_F(LineDialogsTest, LineEndsAreDrawnAsPicturesInTheFlaggedColumns) {
    CFileVelDoc* doc = Open("same\r\n", "same\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_EQ(doc->rowCount, 1);
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        CLineDiffEdit& edit = *dlg.Edit();
        EXPECT_EQ(FlaggedColumns(edit), (std::vector<int>{4, 5}));
        const QImage image = edit.viewport()->grab().toImage();
        QImage pictures[2];
        for (int line = 1; line <= 2; ++line) {
            const QRectF first = edit.CellRect(line, 4), second = edit.CellRect(line, 5);
            const QRect rect = first.united(second).toAlignedRect() & image.rect();
            pictures[line - 1] = image.copy(rect);
            EXPECT_GT(InkIn(image, rect), 6) << "line " << line;
        }
        EXPECT_NE(pictures[0], pictures[1]); // CR LF and LF look different
        // The text columns stay unflagged.
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 0)), kSame);
        SaveShot(&dlg, "compare-lines-line-ends");
    });
}

TEST_F(LineDialogsTest, AlignedLinesMarkAnInsertedWordOnlyAndColumnsMarkTheRest) {
    CFileVelDoc* doc = Open("keep word\n", "keep this word\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        CLineDiffEdit& edit = *dlg.Edit();
        // Aligned: "this " stands in line 2 alone, nothing of line 1 is marked.
        for (int column = 0; column < 9; ++column)
            EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, column)), kSame) << column;
        for (int column = 0; column < 14; ++column)
            EXPECT_EQ(PixelAt(edit, CellTop(edit, 2, column)),
                      column >= 5 && column < 9 ? kDef2 : kSame)
                << column;
        SaveShot(&dlg, "compare-lines-aligned");
        // By columns: from the first differing column on, both lines differ.
        dlg.ByColumns()->setChecked(true);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 4)), kSame);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 5)), kDef1);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 2, 12)), kDef2);
    });
}

TEST_F(LineDialogsTest, AWideCharacterKeepsTheTextOnTheColumnsOfTheFlags) {
    // "あ" is two columns wide: the letters after it stand in the cells after the two
    // flagged ones, under UTF-8 as under CP932 (compared by columns).
    CFileVelDoc* doc = Open("x\xE3\x81\x82yz\n", "xabyz\n");
    ASSERT_NE(doc, nullptr) << Texts();
    const int row1 = doc->Data().findRowByLineNo(Side::Left, 1),
              row2 = doc->Data().findRowByLineNo(Side::Right, 1);
    ASSERT_GE(row1, 0);
    ASSERT_GE(row2, 0);
    ShowLines(*doc, row1, row2, [&](CCompareLinesDlg& dlg) {
        dlg.ByColumns()->setChecked(true);
        CLineDiffEdit& edit = *dlg.Edit();
        for (int line : {1, 2}) {
            EXPECT_EQ(PixelAt(edit, CellTop(edit, line, 0)), kSame);
            EXPECT_EQ(PixelAt(edit, CellTop(edit, line, 1)), line == 1 ? kDef1 : kDef2);
            EXPECT_EQ(PixelAt(edit, CellTop(edit, line, 2)), line == 1 ? kDef1 : kDef2);
            EXPECT_EQ(PixelAt(edit, CellTop(edit, line, 3)), kSame);
        }
        // "yz" after "あ" stands exactly where "yz" after "ab" stands.
        const QImage image = edit.viewport()->grab().toImage();
        const QRect yz1 = edit.CellRect(1, 3).united(edit.CellRect(1, 4)).toRect();
        QRect yz2 = edit.CellRect(2, 3).united(edit.CellRect(2, 4)).toRect();
        yz2.setHeight(yz1.height()); // the last row's band also holds the bottom margin
        EXPECT_GT(InkIn(image, yz1), 6);
        EXPECT_EQ(image.copy(yz1), image.copy(yz2));
        SaveShot(&dlg, "compare-lines-wide");
    });
}

TEST_F(LineDialogsTest, BinaryRowsAreComparedByteByByte) {
    WriteFile(dir + "/unused", "");
    ASSERT_TRUE(Start());
    app->settings.BinMode = 1;
    CFileVelDoc* doc = Open("ABCDEFGH", "ABXDEFGH");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_GE(doc->rowCount, 1);
    // The byte each side has alone: "C" at offset 2 on the left, "X" on the right.
    int row1 = -1, row2 = -1;
    for (int r = 0; r < doc->rowCount; ++r) {
        if (row1 < 0 && doc->Rows().status(Side::Left, r) == kRowOnly1)
            row1 = r;
        if (row2 < 0 && doc->Rows().status(Side::Right, r) == kRowOnly2)
            row2 = r;
    }
    ASSERT_GE(row1, 0);
    ASSERT_GE(row2, 0);
    ShowLines(*doc, row1, row2, [&](CCompareLinesDlg& dlg) {
        EXPECT_TRUE(dlg.Binary);
        EXPECT_EQ(dlg.findChild<QLabel*>("static1003")->text(), "2");
        EXPECT_EQ(dlg.Lines[Side::Left].substr(0, 3), "43 ");
        CLineDiffEdit& edit = *dlg.Edit();
        // The row's one byte: its hex digits with the blank after them, and its
        // character.
        EXPECT_EQ(FlaggedColumns(edit), (std::vector<int>{0, 1, 49}));
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 1)), kDef1);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 2, 49)), kDef2);
        EXPECT_EQ(PixelAt(edit, CellTop(edit, 1, 2)), kSame);
        SaveShot(&dlg, "compare-lines-binary");
    });
}

TEST_F(LineDialogsTest, CompareTheLinesShowsTheTwoNumberedLines) {
    CFileVelDoc* doc = Open("one\ntwo\nthree\n", "zero\none\ntwo\nthree\n");
    ASSERT_NE(doc, nullptr) << Texts();
    DialogScript script;
    script.Then([&](QDialog& d) {
        auto* dlg = qobject_cast<CLinePairDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Box(Side::Left)->text(), "2");
        EXPECT_EQ(dlg->Box(Side::Right)->text(), "2");
        // Asked from the first side, the caret waits in the second file's box.
        EXPECT_EQ(dlg->focusWidget(), dlg->Box(Side::Right));
        SaveShot(dlg, "compare-the-lines");
        dlg->Box(Side::Right)->setText("3");
        DefaultButton(*dlg)->click();
    });
    script.Then([&](QDialog& d) {
        auto* dlg = qobject_cast<CCompareLinesDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Lines[Side::Left], "two");
        EXPECT_EQ(dlg->Lines[Side::Right], "two");
        EXPECT_EQ(dlg->LineNos[Side::Right], "3");
    });
    RunLinePairDialog(*doc, Side::Left, 2, nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.unexpected.empty());
}

TEST_F(LineDialogsTest, CompareTheLinesDoesNothingWithoutBothLines) {
    CFileVelDoc* doc = Open("one\ntwo\n", "one\ntwo\n");
    ASSERT_NE(doc, nullptr) << Texts();
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"1", "99"}, {"99", "1"}, {"0", "1"}, {"2", "0"}};
    for (const auto& c : cases) {
        DialogScript script;
        script.Then([&](QDialog& d) {
            auto* dlg = qobject_cast<CLinePairDlg*>(&d);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->focusWidget(), dlg->Box(Side::Left)); // asked from the second side
            dlg->Box(Side::Left)->setText(c.first);
            dlg->Box(Side::Right)->setText(c.second);
            DefaultButton(*dlg)->click();
            EXPECT_FALSE(dlg->isVisible());
        });
        RunLinePairDialog(*doc, Side::Right, 1, nullptr);
        EXPECT_TRUE(script.Done());
        // No Compare Lines came up.
        EXPECT_TRUE(script.unexpected.empty()) << c.first << " " << c.second;
    }
}

TEST_F(LineDialogsTest, JumpToLineChecksTheRangeAndFindsTheRow) {
    // Row 0 holds the second file's extra first line opposite a filler.
    CFileVelDoc* doc = Open("a\nb\nc\n", "x\na\nb\nc\n");
    ASSERT_NE(doc, nullptr) << Texts();
    ASSERT_EQ(doc->rowCount, 4);
    // Entries outside 1..4294967295 are refused and the dialog stays open.
    DialogScript script;
    script.Then([&](QDialog& d) {
        auto* dlg = qobject_cast<CJumpLineDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->FileButton(0)->isChecked());
        SaveShot(dlg, "jump-line");
        const char* const range = "Please enter an integer between 1 and 4294967295.";
        const struct {
            const char* text;
            const char* prompt;
        } bad[] = {{"0", range},
                   {"4294967296", range},
                   {"99999999999999999999999", range},
                   {"", "Please enter a positive integer."}};
        for (const auto& b : bad) {
            boxes.clear();
            dlg->NumberBox()->setText(b.text);
            DefaultButton(*dlg)->click();
            EXPECT_TRUE(dlg->isVisible()) << b.text;
            ASSERT_EQ(boxes.size(), 1u) << b.text;
            EXPECT_EQ(boxes[0].text.toStdString(), b.prompt);
            EXPECT_EQ(dlg->focusWidget(), dlg->NumberBox());
        }
        dlg->NumberBox()->setText("3");
        dlg->FileButton(1)->setChecked(true);
        DefaultButton(*dlg)->click();
    });
    EXPECT_EQ(RunJumpLineDialog(*doc, nullptr), 2);
    EXPECT_TRUE(script.Done());

    const struct {
        int file;
        const char* number;
        int row;
    } cases[] = {{0, "3", 3}, {1, "1", 0}, {0, "4", -1}, {1, "4294967295", -1}};
    for (const auto& c : cases) {
        DialogScript one;
        one.Then([&](QDialog& d) {
            auto* dlg = qobject_cast<CJumpLineDlg*>(&d);
            ASSERT_NE(dlg, nullptr);
            dlg->FileButton(c.file)->setChecked(true);
            dlg->NumberBox()->setText(c.number);
            DefaultButton(*dlg)->click();
        });
        EXPECT_EQ(RunJumpLineDialog(*doc, nullptr), c.row) << c.file << " " << c.number;
    }
    // Cancel jumps nowhere.
    DialogScript cancel;
    cancel.Then([](QDialog& d) { d.reject(); });
    EXPECT_EQ(RunJumpLineDialog(*doc, nullptr), -1);
}

TEST_F(LineDialogsTest, AJapaneseLocaleGetsTheJapaneseDialogs) {
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
    CFileVelDoc* doc = Open("a\n", "a\n");
    ASSERT_NE(doc, nullptr) << Texts();
    DialogScript script;
    script.Then([&](QDialog& d) {
        auto* dlg = qobject_cast<CJumpLineDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle().toStdString(), "行番号へジャンプ");
        EXPECT_EQ(dlg->FileButton(1)->text().toStdString(), "ファイル&2");
        SaveShot(dlg, "jump-line-japanese");
        boxes.clear();
        dlg->NumberBox()->setText("0");
        DefaultButton(*dlg)->click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), "1 から 4294967295 までの整数を入力してください。");
    });
    EXPECT_EQ(RunJumpLineDialog(*doc, nullptr), -1);
    EXPECT_TRUE(script.Done());
    ShowLines(*doc, 0, 0, [&](CCompareLinesDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle().toStdString(), "行の比較");
    });
    Stop();
    RemoveTranslation();
}

} // namespace
} // namespace vel::test

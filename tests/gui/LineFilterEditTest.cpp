// The line filters on the page "Comparing": the editor edits the list by the keyboard
// and stores it on OK of the sheet, an expression that does not compile is refused at
// its place with nothing taken over, Cancel changes nothing, and the switch goes
// through the settings file.

#include "OptionsTestSupport.h"

#include "core/text/LineFilters.h"
#include "gui/options/LineFilterEditDlg.h"
#include "gui/options/OptPage1.h"
#include "gui/res/ControlIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace vel::test {
namespace {

using Entry = std::pair<LineFilterKind, std::string>;
constexpr LineFilterKind kLine = LineFilterKind::Line;
constexpr LineFilterKind kPart = LineFilterKind::Part;

std::string Stored(const std::vector<Entry>& entries) {
    std::vector<LineFilter> filters;
    for (const auto& [kind, pattern] : entries)
        filters.push_back({kind, pattern});
    return FormatLineFilterList(filters);
}

std::vector<Entry> EntriesOf(const std::string& stored) {
    std::vector<Entry> entries;
    for (const LineFilter& f : ParseLineFilterList(stored))
        entries.emplace_back(f.kind, f.pattern);
    return entries;
}

// What the editor's list shows, row by row.
std::vector<std::pair<QString, QString>> Rows(const CLineFilterEditDlg& editor) {
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < editor.List()->topLevelItemCount(); ++i)
        rows.emplace_back(editor.List()->topLevelItem(i)->text(0),
                          editor.List()->topLevelItem(i)->text(1));
    return rows;
}

// The letter of a label moves the focus to its box. (A button's letter clicks it only
// after an animation on Qt's own timer: the tests click buttons with the mouse.)
void Alt(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key, Qt::AltModifier);
}

void Press(CLineFilterEditDlg& editor, int id) {
    auto* button = editor.findChild<QPushButton*>(ControlObjectName(id));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Puts the list's focus on a row by the arrow keys, as the user does.
void GoToRow(CLineFilterEditDlg& editor, int row) {
    Alt(&editor, Qt::Key_F);
    QTest::keyClick(editor.List(), Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(editor.List(), Qt::Key_Down);
}

// Types a text into a box: ASCII by keys, the rest as an input method commits it.
void Type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(c);
            QApplication::sendEvent(box, &commit);
        }
    }
}

void Retype(CLineFilterEditDlg& editor, const char* text) {
    Alt(&editor, Qt::Key_X);
    QTest::keyClick(editor.PatternBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor.PatternBox(), Qt::Key_Backspace);
    Type(editor.PatternBox(), QString::fromUtf8(text));
}

class LineFilterTest : public OptionsTest {
protected:
    // Runs the sheet with the editor opened from the page; `act` plays the user in the
    // editor, which is then closed with OK (editorOk) or Cancel; the sheet is closed
    // with OK (sheetOk) or Cancel.
    void RunEditor(const std::function<void(CLineFilterEditDlg&)>& act, bool editorOk,
                   bool sheetOk = true) {
        RunSheet(
            [&](COptSheetDlg& sheet) {
                COptPage1* page = sheet.Comparing();
                page->runLineFilterEditor = [&](CLineFilterEditDlg& editor) {
                    editor.show();
                    editor.activateWindow();
                    QApplication::setActiveWindow(&editor);
                    Pump();
                    act(editor);
                    if (editorOk)
                        editor.OnOK();
                    else
                        editor.OnCancel();
                    return editor.result() == QDialog::Accepted;
                };
                page->OnEditLineFilters();
                shownCount = page->Control<QLabel>(IDC_LINE_FILTER_COUNT)->text();
            },
            sheetOk);
    }
    QString shownCount;
};

TEST_F(LineFilterTest, TheEditorEditsTheListByKeysAndTheSheetStoresIt) {
    const std::vector<Entry> two = {{kLine, "^Date: "}, {kPart, "[0-9a-f]{8}"}};
    const struct {
        const char* name;
        std::vector<Entry> before;
        std::function<void(CLineFilterEditDlg&)> act;
        std::vector<Entry> after;
    } cases[] = {
        {"add a part filter to an empty list",
         {},
         [](CLineFilterEditDlg& e) {
             Press(e, IDC_LINE_FILTER_ADD);
             EXPECT_EQ(e.focusWidget(), e.PatternBox());
             QTest::keyClicks(e.PatternBox(), QStringLiteral("id=\\d+"));
             Alt(&e, Qt::Key_K);
             QTest::keyClick(e.KindBox(), Qt::Key_Down);
         },
         {{kPart, "id=\\d+"}}},
        {"add a line filter after the others",
         two,
         [](CLineFilterEditDlg& e) {
             Press(e, IDC_LINE_FILTER_ADD);
             QTest::keyClicks(e.PatternBox(), QStringLiteral("^#"));
         },
         {two[0], two[1], {kLine, "^#"}}},
        {"remove the first",
         two,
         [](CLineFilterEditDlg& e) { Press(e, IDC_LINE_FILTER_REMOVE); },
         {two[1]}},
        {"Delete in the list removes the entry",
         two,
         [](CLineFilterEditDlg& e) {
             GoToRow(e, 1);
             QTest::keyClick(e.List(), Qt::Key_Delete);
             EXPECT_EQ(e.focusWidget(), e.List());
         },
         {two[0]}},
        {"move the second up",
         two,
         [](CLineFilterEditDlg& e) {
             GoToRow(e, 1);
             Press(e, IDC_LINE_FILTER_UP);
         },
         {two[1], two[0]}},
        {"move the first down",
         two,
         [](CLineFilterEditDlg& e) { Press(e, IDC_LINE_FILTER_DOWN); },
         {two[1], two[0]}},
        {"change an expression and its kind",
         two,
         [](CLineFilterEditDlg& e) {
             GoToRow(e, 1);
             Retype(e, "時刻 \\d\\d:\\d\\d");
             Alt(&e, Qt::Key_K);
             QTest::keyClick(e.KindBox(), Qt::Key_Up);
         },
         {two[0], {kLine, "時刻 \\d\\d:\\d\\d"}}},
        {"an emptied entry is left out",
         two,
         [](CLineFilterEditDlg& e) { Retype(e, ""); },
         {two[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartRecorded());
        app->settings.LineFilters = Stored(c.before);
        RunEditor(
            [&](CLineFilterEditDlg& editor) {
                ASSERT_EQ(Rows(editor).size(), c.before.size());
                for (std::size_t i = 0; i < c.before.size(); ++i) {
                    EXPECT_EQ(Rows(editor)[i].first,
                              CLineFilterEditDlg::KindText(c.before[i].first));
                    EXPECT_EQ(Rows(editor)[i].second.toStdString(), c.before[i].second);
                }
                c.act(editor);
            },
            true);
        EXPECT_TRUE(boxes.empty()) << Texts();
        EXPECT_TRUE(shownCount.contains(QString::number(c.after.size())))
            << shownCount.toStdString();
        EXPECT_EQ(EntriesOf(app->settings.LineFilters), c.after);
        EXPECT_EQ(EntriesOf(Reloaded().LineFilters), c.after);
    }
}

TEST_F(LineFilterTest, AnInvalidExpressionIsRefusedAtItsPlaceAndNothingIsTakenOver) {
    ASSERT_TRUE(StartRecorded());
    const std::vector<Entry> before = {{kLine, "^Date: "}};
    app->settings.LineFilters = Stored(before);
    app->settings.UseLineFilters = 1;
    // An emptied entry above the bad one: the place is the row, not the entry's number.
    const char* bad = "あい(x";
    RunEditor(
        [&](CLineFilterEditDlg& editor) {
            Press(editor, IDC_LINE_FILTER_ADD);
            Press(editor, IDC_LINE_FILTER_ADD);
            Type(editor.PatternBox(), QString::fromUtf8(bad));
            GoToRow(editor, 0);
            Retype(editor, "");
            editor.OnOK();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_NE(editor.result(), QDialog::Accepted);
            ASSERT_EQ(boxes.size(), 1u);
            const std::vector<LineFilter> entries = {{kLine, bad}};
            const std::optional<LineFilterError> error = CheckLineFilters(entries);
            ASSERT_TRUE(error);
            EXPECT_EQ(boxes[0].text, LineFilterErrorText(*error, entries));
            EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(bad)));
            EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(error->message)));
            EXPECT_EQ(editor.List()->indexOfTopLevelItem(editor.List()->currentItem()), 2);
            EXPECT_EQ(editor.focusWidget(), editor.PatternBox());
            EXPECT_EQ(editor.PatternBox()->text().toStdString(), bad);
            EXPECT_EQ(editor.PatternBox()->cursorPosition(), CharsBefore(bad, error->offset));
            // The end, where the engine finds the ")" missing: characters, not bytes.
            EXPECT_EQ(editor.PatternBox()->cursorPosition(), 4);
            EXPECT_FALSE(editor.PatternBox()->hasSelectedText());
        },
        false);
    EXPECT_EQ(EntriesOf(app->settings.LineFilters), before);
    EXPECT_EQ(EntriesOf(Reloaded().LineFilters), before);

    // Switched on over a stored list that does not compile (edited outside the
    // window), the sheet is not taken: the prompt points at the list's Edit...
    boxes.clear();
    app->settings.LineFilters = Stored({{kLine, "ok"}, {kPart, "[z-a]"}});
    app->settings.UseLineFilters = 0;
    EXPECT_FALSE(RunSheet(
        [&](COptSheetDlg& sheet) {
            COptPage1* page = sheet.Comparing();
            page->Control<QCheckBox>(IDC_USE_LINE_FILTERS)->click();
            sheet.OnOK();
            EXPECT_TRUE(sheet.isVisible());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("[z-a]"))) << Texts();
            EXPECT_EQ(sheet.focusWidget(), page->Control<QPushButton>(IDC_EDIT_LINE_FILTERS));
        },
        false));
    EXPECT_EQ(app->settings.UseLineFilters, 0);
}

TEST_F(LineFilterTest, CancelChangesNothing) {
    const std::vector<Entry> before = {{kLine, "^Date: "}, {kPart, "#.*$"}};
    // Cancel of the editor, then Cancel of the sheet after OK of the editor.
    for (const auto& [editorOk, sheetOk] : {std::pair{false, true}, std::pair{true, false}}) {
        SCOPED_TRACE(editorOk);
        ASSERT_TRUE(StartRecorded());
        app->settings.LineFilters = Stored(before);
        const std::string held = app->settings.LineFilters;
        const std::string inFile = Reloaded().LineFilters;
        RunEditor(
            [&](CLineFilterEditDlg& editor) {
                Press(editor, IDC_LINE_FILTER_REMOVE);
                Press(editor, IDC_LINE_FILTER_REMOVE);
                EXPECT_EQ(editor.List()->topLevelItemCount(), 0);
            },
            editorOk, sheetOk);
        // The page counts what the editor handed over, the record what the sheet did.
        EXPECT_TRUE(shownCount.contains(QString::number(editorOk ? 0 : 2)))
            << shownCount.toStdString();
        EXPECT_EQ(app->settings.LineFilters, held);
        EXPECT_EQ(Reloaded().LineFilters, sheetOk ? held : inFile);
    }
}

TEST_F(LineFilterTest, TheSwitchGoesThroughTheSettingsFile) {
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        ASSERT_TRUE(StartRecorded());
        ASSERT_TRUE(RunSheet([&](COptSheetDlg& sheet) {
            auto* box = sheet.Comparing()->Control<QCheckBox>(IDC_USE_LINE_FILTERS);
            EXPECT_NE(box->isChecked(), bool(on));
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(box->isChecked(), bool(on));
        }));
        EXPECT_EQ(Reloaded().UseLineFilters, on);
        EXPECT_TRUE(FileBytes().contains(QByteArray("UseLineFilters=") + QByteArray::number(on)));
        ASSERT_TRUE(StartRecorded());
        EXPECT_EQ(app->settings.UseLineFilters, on);
    }
}

TEST(LineFilterText, CharsBeforeAByteOffset) {
    const struct {
        const char* text;
        std::size_t offset;
        int chars;
    } cases[] = {
        {"abc", 0, 0},   {"abc", 2, 2},   {"abc", 3, 3},   {"abc", 99, 3}, {"あい(", 3, 1},
        {"あい(", 4, 1}, {"あい(", 6, 2}, {"あい(", 7, 3}, {"𝑥(", 4, 2}, // a character outside the
                                                                         // BMP is two in a QString
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharsBefore(c.text, c.offset), c.chars) << c.text << " " << c.offset;
}

} // namespace
} // namespace vel::test

// The pages of the options sheet: the checks that keep the sheet open, the spin, the
// dependent enabling, the filter editor, the browse buttons, colours and fonts, and
// the pages in English and Japanese.

#include "OptionsTestSupport.h"

#include "gui/options/ColorSwatch.h"
#include "gui/options/ExtFilterEditDlg.h"
#include "gui/options/FontGroup.h"
#include "gui/options/OptPage1.h"
#include "gui/options/OptPage2.h"
#include "gui/options/OptPage3.h"
#include "gui/options/OptPage5.h"
#include "gui/res/ControlIds.h"
#include "gui/res/Translation.h"
#include "gui/views/ViewFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <climits>

namespace vel::test {
namespace {

TEST_F(OptionsTest, ABadNumberKeepsTheSheetOpenWithTheCaretInItsBox) {
    ASSERT_TRUE(StartRecorded());
    const struct {
        int page, id;
        const char* text;
        QString prompt;
    } cases[] = {
        {2, 1043, "0", RangePrompt(1, 8)},
        {2, 1043, "9", RangePrompt(1, 8)},
        {4, 1058, "7", RangePrompt(8, 2048)},
        {0, 1057, "101", RangePrompt(0, 100)},
        {0, 1057, "-1", NumberPrompt(NumberKind::Unsigned)},
        {2, 1044, "abc", NumberPrompt(NumberKind::Signed)},
        {2, 1044, "0", RangePrompt(1, 100)},
        {0, 1054, "2147483648", RangePrompt(0, INT_MAX)},
        {0, 1054, "-12", RangePrompt(0, INT_MAX)},
        {0, 1050, "", NumberPrompt(NumberKind::Unsigned)},
        {4, 1041, "1x", NumberPrompt(NumberKind::Unsigned)},
    };
    const QByteArray file = FileBytes();
    const COptSheetDlg* shown = nullptr;
    int pageUnderPrompt = -1;
    SetMessageBoxHook([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        pageUnderPrompt = shown ? shown->Tabs()->currentIndex() : -1;
        return int(IDOK);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " \"" + c.text + "\"");
        boxes.clear();
        recorder->writes.clear();
        EXPECT_FALSE(RunSheet(
            [&](COptSheetDlg& sheet) {
                QLineEdit* edit = EditOf(sheet.Page(c.page), c.id);
                edit->setText(c.text);
                sheet.OnOK();
                EXPECT_NE(sheet.result(), QDialog::Accepted);
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].text, c.prompt);
                EXPECT_EQ(sheet.Tabs()->currentIndex(), c.page);
                EXPECT_EQ(sheet.focusWidget(), edit);
                // Leaving the page checks it too, with the page still on show while
                // the prompt is up, and keeps it on show.
                boxes.clear();
                shown = &sheet;
                sheet.Tabs()->setCurrentIndex(c.page == 3 ? 1 : 3);
                shown = nullptr;
                EXPECT_EQ(boxes.size(), 1u);
                EXPECT_EQ(pageUnderPrompt, c.page);
                EXPECT_EQ(sheet.Tabs()->currentIndex(), c.page);
                EXPECT_EQ(sheet.focusWidget(), edit);
            },
            false));
        EXPECT_TRUE(recorder->writes.empty());
    }
    EXPECT_EQ(FileBytes(), file);
}

TEST_F(OptionsTest, TheRatioSpinStaysWithinZeroToHundred) {
    ASSERT_TRUE(StartRecorded());
    const struct {
        const char* start;
        const char* arrow; // "up", "down" or a key
        const char* result;
    } cases[] = {
        {"100", "up", "100"}, {"0", "down", "0"}, {"50", "up", "51"},      {"50", "down", "49"},
        {"abc", "up", "1"},   {"-3", "up", "-3"}, {"99", "key-up", "100"}, {"1", "key-down", "0"},
    };
    RunSheet(
        [&](COptSheetDlg& sheet) {
            COptPage1* page = sheet.Comparing();
            QLineEdit* ratio = EditOf(page, 1057);
            QWidget* spin = page->findChild<QWidget*>(ControlObjectName(IDC_RATIO_SPIN));
            ASSERT_NE(spin, nullptr);
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.start) + " " + c.arrow);
                ratio->setText(c.start);
                const std::string arrow = c.arrow;
                if (arrow.rfind("key-", 0) == 0)
                    QTest::keyClick(ratio, arrow == "key-up" ? Qt::Key_Up : Qt::Key_Down);
                else
                    spin->findChild<QToolButton*>(QString::fromStdString(arrow))->click();
                EXPECT_EQ(ratio->text().toStdString(), c.result);
            }
        },
        false);
}

TEST_F(OptionsTest, TheCheckBoxesEnableTheirControlsAtOnce) {
    ASSERT_TRUE(StartRecorded());
    app->settings.BinMode = 1;
    app->settings.BinSize = 0;
    ASSERT_TRUE(RunSheet([](COptSheetDlg& sheet) {
        COptPage1* page = sheet.Comparing();
        auto enabled = [&](int id) {
            return page->findChild<QWidget*>(ControlObjectName(id))->isEnabled();
        };
        EXPECT_TRUE(enabled(1039));
        EXPECT_FALSE(enabled(1053));
        EXPECT_TRUE(enabled(1050) && enabled(1051));
        EXPECT_FALSE(enabled(1001));
        EXPECT_FALSE(enabled(1046));
        page->Control<QComboBox>(IDC_BIN_SIZE)->setCurrentIndex(1);
        const struct {
            int box;
            std::vector<int> dependents;
            bool enabledAfter;
        } clicks[] = {{1015, {1039}, false}, {1052, {1053}, true}, {1041, {1050, 1051}, false}};
        for (const auto& c : clicks) {
            page->Control<QCheckBox>(c.box)->click();
            for (int id : c.dependents)
                EXPECT_EQ(enabled(id), c.enabledAfter) << c.box << " -> " << id;
        }
        page->Control<QCheckBox>(IDC_BIN_MODE)->click();
        EXPECT_TRUE(enabled(1039));
        page->Control<QCheckBox>(IDC_BIN_MODE)->click();
    }));
    EXPECT_EQ(app->settings.BinMode, 0);
    EXPECT_EQ(app->settings.BinSize, 1); // a disabled list's value still counts
    EXPECT_EQ(app->settings.IgnoreComment, 1);
    EXPECT_EQ(app->settings.IdentifyTabSpace, 1);
}

TEST_F(OptionsTest, TheFilterEditorReadsUpToTheFirstEmptyLineAndKeepsListZero) {
    ASSERT_TRUE(StartRecorded());
    const std::string longLine(300, 'x');
    const QString wide = QString(300, QChar(0x3042));
    const struct {
        std::vector<std::string> lists;
        QString typed; // empty: Cancel
        std::vector<std::string> result;
    } cases[] = {
        {{"*", "c;h", "x"}, "txt;h\n\ncpp", {"*", "txt;h"}},
        {{"*", "c;h"}, "", {"*", "c;h"}},
        {{"*"}, "a\r\nb\r\n", {"*", "a", "b"}},
        {{"*", "old"}, "\nnew", {"*"}},
        {{}, "first\nsecond", {"first", "second"}},
        {{"*"}, QString::fromStdString(longLine), {"*", longLine.substr(0, 258)}},
        {{"*"}, wide, {"*", QString(258, QChar(0x3042)).toStdString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        app->settings.ExtFilterList = c.lists;
        app->settings.ExtFilter = 1;
        ASSERT_TRUE(RunSheet([&](COptSheetDlg& sheet) {
            COptPage1* page = sheet.Comparing();
            page->runFilterEditor = [&](CExtFilterEditDlg& editor) {
                std::string shown;
                for (std::size_t i = 1; i < c.lists.size(); ++i)
                    shown += c.lists[i] + "\r\n";
                EXPECT_EQ(editor.FilterText, shown);
                QPlainTextEdit* box = editor.TextBox();
                EXPECT_EQ(editor.focusWidget(), box);
                EXPECT_FALSE(box->textCursor().hasSelection());
                if (c.typed.isEmpty()) {
                    editor.OnCancel();
                    return false;
                }
                box->setPlainText(c.typed);
                editor.OnOK();
                return editor.result() == QDialog::Accepted;
            };
            page->OnEditFilter();
            EXPECT_EQ(sheet.Values.ExtFilter, c.typed.isEmpty() ? 1 : -1);
            auto* list = page->Control<QComboBox>(IDC_EXT_FILTER);
            EXPECT_EQ(list->count(), static_cast<int>(c.result.size()));
            EXPECT_EQ(list->currentIndex(), c.typed.isEmpty() ? 1 : -1);
        }));
        EXPECT_EQ(app->settings.ExtFilterList, c.result);
        EXPECT_EQ(app->settings.ExtFilter, c.typed.isEmpty() ? 1 : -1);
    }
    // 40 lines: list 0 and 31 more, as many as the store keeps.
    QString many;
    for (int i = 0; i < 40; ++i)
        many += QStringLiteral("e%1\n").arg(i);
    EXPECT_EQ(CExtFilterEditDlg::ReadLines(many, 31).size(), 31u);
    EXPECT_EQ(CExtFilterEditDlg::ReadLines(many, 32).back(), "e31");
}

TEST_F(OptionsTest, TheRefButtonsOfThePathPageFillTheirBoxes) {
    ASSERT_TRUE(StartRecorded());
    ASSERT_TRUE(RunSheet([](COptSheetDlg& sheet) {
        COptPage2* page = sheet.PathPage();
        std::string asked;
        bool answer = true;
        page->browseFolder = [&](const std::string& start, std::string& folder) {
            asked = start;
            folder = "/chosen/" + start.substr(start.size() - 1);
            return answer;
        };
        page->chooseEditor = [](std::string& file) {
            file = "/usr/bin/gedit";
            return true;
        };
        const struct { int edit, button; } rows[] = {{1006, 1008}, {1010, 1011}};
        for (const auto& r : rows) {
            EditOf(page, r.edit)->setText(QStringLiteral("/start%1").arg(r.edit % 10));
            page->Control<QPushButton>(r.button)->click();
            EXPECT_EQ(asked, "/start" + std::to_string(r.edit % 10));
            EXPECT_EQ(EditOf(page, r.edit)->text().toStdString(),
                      "/chosen/" + std::to_string(r.edit % 10));
        }
        answer = false;
        page->Control<QPushButton>(IDC_INIT_PATH_REF)->click();
        EXPECT_EQ(EditOf(page, 1006)->text().toStdString(), "/chosen/6");
        page->Control<QPushButton>(IDC_EDITOR_PATH_REF)->click();
        EXPECT_EQ(EditOf(page, 1007)->text().toStdString(), "/usr/bin/gedit");
    }));
    EXPECT_EQ(app->settings.InitPath, "/chosen/6");
    EXPECT_EQ(app->settings.InitPath2, "/chosen/0");
    EXPECT_EQ(app->settings.EditorPath, "/usr/bin/gedit");
}

TEST_F(OptionsTest, ColoursFontsAndMarginsTakeTheChoiceOrTheirDefaults) {
    ASSERT_TRUE(StartRecorded());
    const QString installed = QFontDatabase::families().value(0);
    app->settings.Font = {installed.toStdString(), 9, 128, 700 | 0x8000};
    app->settings.PrintMargin = {1, 2, 3, 4};
    ASSERT_TRUE(RunSheet([&](COptSheetDlg& sheet) {
        COptPage3* design = sheet.Design();
        QColor preset;
        design->chooseColor = [&](QColor& c) {
            preset = c;
            c = QColor(1, 2, 3);
            return true;
        };
        design->OnChooseColor(2); // "&Text :", default black
        EXPECT_EQ(preset, QColor(0, 0, 0));
        EXPECT_EQ(sheet.Values.Text, 0x030201u);
        EXPECT_EQ(design->Swatch(2)->Color(), 0x030201u);
        const QImage swatch = design->Swatch(2)->grab().toImage();
        EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(1, 2, 3));
        design->OnInitializeColors();
        const VelSettings defaults = DefaultSettings();
        EXPECT_EQ(sheet.Values.Text, defaults.Text);
        EXPECT_EQ(design->Swatch(0)->Color(), 0x404040u);
        EXPECT_EQ(design->Swatch(10)->Color(), 0x0080FFu);

        QFont asked;
        design->FontGroup()->chooseFont = [&](QFont& f) {
            asked = f;
            f = QFont("DejaVu Sans Mono", 11);
            f.setWeight(QFont::Normal);
            return true;
        };
        design->FontGroup()->OnChooseFont();
        EXPECT_EQ(asked.family(), installed);
        EXPECT_EQ(asked.pointSize(), 9);
        EXPECT_EQ(asked.weight(), QFont::Bold);
        EXPECT_TRUE(asked.italic());
        EXPECT_EQ(sheet.Values.Font, (FontSettings{"DejaVu Sans Mono", 11, 128, 400}));
        EXPECT_EQ(design->FontGroup()->findChild<QLabel*>(ControlObjectName(IDC_FONT_NAME))->text(),
                  "DejaVu Sans Mono");
        EXPECT_EQ(design->FontGroup()->findChild<QLabel*>(ControlObjectName(IDC_FONT_SIZE))->text(),
                  "11");
        design->FontGroup()->findChild<QPushButton*>(ControlObjectName(IDC_FONT_INIT))->click();
        EXPECT_EQ(sheet.Values.Font, (FontSettings{"FixedSys", 14, 1, 0}));
        // A face the system lacks is offered as a family it has.
        design->FontGroup()->chooseFont = [&](QFont& f) {
            asked = f;
            return false;
        };
        design->FontGroup()->OnChooseFont();
        EXPECT_TRUE(QFontDatabase::hasFamily(asked.family())) << asked.family().toStdString();
        // The dialog starts on what the panes use: the desktop's fixed font at its size,
        // as the page shows it.
        const FontSettings used = UsedViewFont(sheet.Values.Font);
        EXPECT_EQ(asked.family().toStdString(), used.Name);
        EXPECT_EQ(asked.pointSize(), used.Size);
        EXPECT_EQ(design->FontGroup()->findChild<QLabel*>("c1032")->text().toStdString(),
                  used.Name);
        EXPECT_EQ(design->FontGroup()->findChild<QLabel*>("c1033")->text(),
                  QString::number(used.Size));
        EXPECT_EQ(sheet.Values.Font.Name, "FixedSys"); // cancelled: unchanged
        sheet.PrintOut()
            ->FontGroup()
            ->findChild<QPushButton*>(ControlObjectName(IDC_FONT_INIT))
            ->click();
        EXPECT_EQ(sheet.Values.PrintFont, defaults.PrintFont);
        EXPECT_EQ(sheet.PrintOut()
                      ->FontGroup()
                      ->findChild<QLabel*>(ControlObjectName(IDC_FONT_NAME))
                      ->text(),
                  QString::fromUtf8("ＭＳ ゴシック"));

        sheet.PrintOut()->Control<QPushButton>(IDC_INIT_MARGIN)->click();
        for (int id : {1040, 1041, 1042, 1043})
            EXPECT_EQ(EditOf(sheet.PrintOut(), id)->text(), "10");
        EXPECT_EQ(sheet.Values.PrintMargin.Left, 1); // taken when the page is read
    }));
    EXPECT_EQ((MarginSettings{10, 10, 10, 10}), app->settings.PrintMargin);
}

// The family list of an open font dialog.
QStringList FamilyList(QFontDialog& dialog) {
    QListView* families = nullptr;
    for (QListView* v : dialog.findChildren<QListView*>())
        if (qobject_cast<QStringListModel*>(v->model()) &&
            (!families || v->model()->rowCount() > families->model()->rowCount()))
            families = v;
    return families ? static_cast<QStringListModel*>(families->model())->stringList()
                    : QStringList();
}

TEST_F(OptionsTest, TheFontDialogListsMonospacedFamiliesFirstWithoutEffects) {
    ASSERT_TRUE(StartRecorded());
    QStringList names;
    bool effectsShown = false;
    QTimer::singleShot(0, [&] {
        // Always closed, whatever is found, so that the dialog never waits for a user.
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        names = FamilyList(*dialog);
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            effectsShown |= box->isVisibleTo(dialog);
        dialog->accept();
    });
    QFont font("monospace", 12);
    EXPECT_TRUE(ChooseFontMonospacedFirst(nullptr, font));
    ASSERT_FALSE(names.isEmpty());
    // fonts-dejavu-core (scripts/install-deps.sh) brings one of each kind.
    int fixed = 0;
    for (const QString& name : names)
        fixed += QFontDatabase::isFixedPitch(name) ? 1 : 0;
    EXPECT_GT(fixed, 0);
    EXPECT_LT(fixed, names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(QFontDatabase::isFixedPitch(names[i]), i < fixed) << names[i].toStdString();
    EXPECT_FALSE(effectsShown);
}

TEST_F(OptionsTest, TheTabKeyVisitsEveryControlInTheOrderOfItsPage) {
    ASSERT_TRUE(StartRecorded());
    const std::vector<int> expected[COptSheetDlg::kPageCount] = {
        {1040, 1057, 1041, 1001, 1015, 1039, 1017, 1002, 1054, 1055, 1058, 1059, 1050, 1051, 1042,
         1043, 1047, 1048, 1064, 1052, 1053, 1091, 1092, 1036, 1037, 1090, 1038, 1046, 1044, 1045},
        {1042, 1006, 1008, 1010, 1011, 1007, 1009, 1043},
        {1008, 1026, 1017, 1049, 1023, 1004, 1005, 1020, 1010, 1035,
         1038, 1071, 1073, 1014, 1031, 1030, 1043, 1051, 1044, 1074},
        {1038, 1040, 1041, 1042, 1043, 1044},
        {1040, 1041, 1042, 1043, 1034, 1031, 1030, 1047, 1058},
    };
    RunSheet(
        [&](COptSheetDlg& sheet) {
            for (int i = 0; i < COptSheetDlg::kPageCount; ++i) {
                SCOPED_TRACE(i);
                COptPage* page = sheet.Page(i);
                std::vector<int> order;
                for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
                    if (!page->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
                        continue;
                    const QString name = w->objectName();
                    if (name.startsWith('c'))
                        order.push_back(name.mid(1).toInt());
                }
                EXPECT_EQ(order, expected[i]);
            }
        },
        false);
}

TEST_F(OptionsTest, EveryPageInEnglishAndJapanese) {
    const struct {
        bool japanese;
        const char* suffix;
        const char* title;
        const char* firstTab;
    } languages[] = {{false, "en", "Set Option", "Comparing"},
                     {true, "ja", "オプション設定", "比較"}};
    for (const auto& l : languages) {
        if (l.japanese) {
            ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
        }
        ASSERT_TRUE(StartRecorded());
        RunSheet(
            [&](COptSheetDlg& sheet) {
                EXPECT_EQ(sheet.windowTitle().toStdString(), l.title);
                EXPECT_EQ(sheet.Tabs()->tabText(0).toStdString(), l.firstTab);
                sheet.adjustSize();
                for (int i = 0; i < COptSheetDlg::kPageCount; ++i) {
                    sheet.Tabs()->setCurrentIndex(i);
                    SaveShot(&sheet,
                             QStringLiteral("options-page%1-%2").arg(i + 1).arg(l.suffix).toUtf8());
                }
            },
            false);
        Stop();
        if (l.japanese)
            RemoveTranslation();
    }
}

} // namespace
} // namespace vel::test

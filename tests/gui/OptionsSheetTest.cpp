// The options sheet as a whole: Cancel, OK with its copy back and column range rule,
// the font objects, the settings file and its write order, the redraw of open
// comparisons, and a settings file holding values out of range.

#include "OptionsTestSupport.h"

#include "core/paths/CompareKey.h"
#include "core/settings/SettingKeys.h"
#include "core/settings/SettingRanges.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/options/ExtFilterEditDlg.h"
#include "gui/options/FontGroup.h"
#include "gui/options/OptPage1.h"
#include "gui/options/OptPage3.h"
#include "gui/options/OptPage5.h"
#include "gui/res/ControlIds.h"
#include "gui/views/FileVelView.h"
#include "support/SettingsSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSettings>

namespace vel::test {
namespace {

// Edits colours, both fonts, the filter lists and a number, as a user would.
void EditEverything(COptSheetDlg& sheet) {
    sheet.Design()->chooseColor = [](QColor& c) {
        c = QColor(1, 2, 3);
        return true;
    };
    sheet.Design()->OnChooseColor(4);
    sheet.Design()->FontGroup()->chooseFont = [](QFont& f) {
        f.setPointSize(f.pointSize() + 5);
        return true;
    };
    sheet.Design()->FontGroup()->OnChooseFont();
    sheet.PrintOut()->FontGroup()->OnInitializeFont();
    sheet.Comparing()->runFilterEditor = [](CExtFilterEditDlg& editor) {
        editor.TextBox()->setPlainText("new;list");
        editor.OnOK();
        return true;
    };
    sheet.Comparing()->OnEditFilter();
    EditOf(sheet.Design(), 1043)->setText("7");
}

TEST_F(OptionsTest, CancelAfterEditingChangesNothingAnywhere) {
    WriteFile(dir + "/a.txt", "one\n");
    WriteFile(dir + "/b.txt", "two\n");
    ASSERT_TRUE(StartRecorded({dir + "/a.txt", dir + "/b.txt"}));
    app->settings.ExtFilterList = {"*", "txt"};
    app->settings.PrintFont.Name = "Serif";
    app->settings.ViewFontObject = std::make_shared<FontObject>();
    const auto viewFont = app->settings.ViewFontObject;
    const auto before = SavedValues(app->settings);
    const QByteArray file = FileBytes();
    recorder->writes.clear();
    HintRecorder hints;
    Documents().at(0)->AddView(&hints);

    EXPECT_FALSE(RunSheet(EditEverything, false));
    EXPECT_EQ(SavedValues(app->settings), before);
    EXPECT_EQ(app->settings.ViewFontObject, viewFont);
    EXPECT_TRUE(recorder->writes.empty());
    EXPECT_EQ(FileBytes(), file);
    EXPECT_TRUE(hints.hints.empty());
    Documents().at(0)->RemoveView(&hints);
}

TEST_F(OptionsTest, OkRepairsAColumnRangeThatEndsBeforeItStarts) {
    ASSERT_TRUE(StartRecorded());
    const struct {
        const char *from, *to;
        int start, end;
    } cases[] = {{"30", "10", 0, 10}, {"10", "0", 10, 0}, {"10", "30", 10, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        EXPECT_TRUE(RunSheet([&](COptSheetDlg& sheet) {
            EditOf(sheet.Comparing(), 1050)->setText(c.from);
            EditOf(sheet.Comparing(), 1051)->setText(c.to);
        }));
        EXPECT_EQ(app->settings.AreaStart, c.start);
        EXPECT_EQ(app->settings.AreaEnd, c.end);
        const VelSettings stored = Reloaded();
        EXPECT_EQ(stored.AreaStart, c.start);
        EXPECT_EQ(stored.AreaEnd, c.end);
    }
}

TEST_F(OptionsTest, OnlyAFontWhoseValuesChangedLosesItsFontObject) {
    ASSERT_TRUE(StartRecorded());
    const struct {
        const char* name;
        std::function<void(COptSheetDlg&)> act;
        bool viewReleased, printReleased;
    } cases[] = {
        {"a colour", [](COptSheetDlg& s) { s.Design()->OnInitializeColors(); }, false, false},
        {"the view font's size",
         [](COptSheetDlg& s) {
             s.Design()->FontGroup()->chooseFont = [](QFont& f) {
                 f.setPointSize(f.pointSize() + 1);
                 return true;
             };
             s.Design()->FontGroup()->OnChooseFont();
         },
         true, false},
        {"Initialize Font on a default print font",
         [](COptSheetDlg& s) { s.PrintOut()->FontGroup()->OnInitializeFont(); }, false, false},
        {"the print font's name",
         [](COptSheetDlg& s) {
             s.PrintOut()->FontGroup()->chooseFont = [](QFont& f) {
                 f.setFamily("Serif");
                 return true;
             };
             s.PrintOut()->FontGroup()->OnChooseFont();
             s.Values.PrintFont.Style = 0; // only the name differs
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->settings.ViewFontObject = std::make_shared<FontObject>();
        app->settings.PrintFontObject = std::make_shared<FontObject>();
        const auto view = app->settings.ViewFontObject, print = app->settings.PrintFontObject;
        EXPECT_TRUE(RunSheet(c.act));
        EXPECT_EQ(app->settings.ViewFontObject == nullptr, c.viewReleased);
        EXPECT_EQ(app->settings.PrintFontObject == nullptr, c.printReleased);
        if (!c.viewReleased) {
            EXPECT_EQ(app->settings.ViewFontObject, view);
        }
        if (!c.printReleased) {
            EXPECT_EQ(app->settings.PrintFontObject, print);
        }
    }
}

TEST_F(OptionsTest, TheSettingsFileHoldsWhatTheSheetShowedWrittenInOrder) {
    ASSERT_TRUE(StartRecorded());
    app->settings.ExtFilterList = {"*", "a", "b"};
    recorder->writes.clear();
    VelSettings shown;
    ASSERT_TRUE(RunSheet([&](COptSheetDlg& sheet) {
        const struct {
            COptPage* page;
            int id;
            const char* text;
        } edits[] = {
            {sheet.Comparing(), 1057, "77"},
            {sheet.Comparing(), 1054, " 12 "},
            {sheet.Comparing(), 1055, "40"},
            {sheet.Comparing(), 1058, "3"},
            {sheet.Comparing(), 1059, "9"},
            {sheet.Comparing(), 1050, "2"},
            {sheet.Comparing(), 1051, "8"},
            {sheet.Comparing(), 1053, "// \\n #"},
            {sheet.PathPage(), 1006, "/start"},
            {sheet.PathPage(), 1010, "/second"},
            {sheet.PathPage(), 1007, "gedit +%L \"%P\""},
            {sheet.Design(), 1043, "3"},
            {sheet.Design(), 1044, "25"},
            {sheet.PrintOut(), 1040, "1"},
            {sheet.PrintOut(), 1041, "2"},
            {sheet.PrintOut(), 1042, "3"},
            {sheet.PrintOut(), 1043, "4"},
            {sheet.PrintOut(), 1058, "2048"},
        };
        for (const auto& e : edits)
            EditOf(e.page, e.id)->setText(QString::fromUtf8(e.text));
        for (int id : {1040, 1039, 1042, 1043, 1047, 1048})
            sheet.Comparing()->Control<QComboBox>(id)->setCurrentIndex(1);
        sheet.Comparing()->Control<QComboBox>(IDC_EXT_FILTER)->setCurrentIndex(2);
        for (int id : {1041, 1015, 1017, 1002, 1064, 1052, 1036, 1037, 1038})
            sheet.Comparing()->Control<QCheckBox>(id)->click();
        for (int id : {1042, 1043})
            sheet.PathPage()->Control<QCheckBox>(id)->click();
        sheet.Design()->Control<QCheckBox>(IDC_GRID_ON)->click();
        for (int id : {1038, 1040, 1041, 1042, 1043, 1044})
            sheet.WindowPage()->Control<QCheckBox>(id)->click();
        sheet.PrintOut()->Control<QCheckBox>(IDC_ONLY_DIFF)->click();
        sheet.Design()->chooseColor = [](QColor& c) {
            c = QColor(0x12, 0x34, 0x56);
            return true;
        };
        for (int row = 0; row < COptPage3::kColorCount; ++row)
            sheet.Design()->OnChooseColor(row);
        // The values as the controls hold them, read back as OK reads them.
        for (int i = 0; i < COptSheetDlg::kPageCount; ++i)
            EXPECT_TRUE(sheet.Page(i)->UpdateData(true));
        shown = sheet.Values;
    }));
    EXPECT_EQ(recorder->writes, SaveOptionsWrites("List1 List2 List3"));
    const VelSettings stored = Reloaded();
    EXPECT_EQ(SavedValues(stored), SavedValues(app->settings));
    // What the controls held, read back by a fresh start.
    EXPECT_EQ(stored.AccordingRatio, 77);
    EXPECT_EQ(stored.LineStart1, 12);
    EXPECT_EQ(stored.AreaStart, 2);
    EXPECT_EQ(stored.CommentString, "// \\n #");
    EXPECT_EQ(stored.EditorPath, "gedit +%L \"%P\"");
    EXPECT_EQ(stored.AnalyzeType, 1);
    EXPECT_EQ(stored.ExtFilter, 2);
    EXPECT_EQ(stored.IdentifyTabSpace, 1);
    EXPECT_EQ(stored.CheckMove, 0);
    EXPECT_EQ(stored.Save, 0);
    EXPECT_EQ(stored.HSyncScroll, 0);
    EXPECT_EQ(stored.TabCount, 3);
    EXPECT_EQ(stored.Book, 0x563412u);
    EXPECT_EQ((MarginSettings{1, 2, 3, 4}), stored.PrintMargin);
    EXPECT_EQ(stored.FileSaveChars, 2048);
    EXPECT_EQ(stored.ExtFilterList, (std::vector<std::string>{"*", "a", "b"}));
    // The sheet showed what the record now holds.
    EXPECT_EQ(SavedValues(shown), SavedValues(app->settings));
}

TEST_F(OptionsTest, OkRedrawsTheOpenComparisonsInTheNewColours) {
    WriteFile(dir + "/a.txt", "same\nleft\n");
    WriteFile(dir + "/b.txt", "same\nright\n");
    MakeFolderPair();
    ASSERT_TRUE(StartRecorded({dir + "/a.txt", dir + "/b.txt"}));
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    app->MainFrame()->resize(900, 600);
    Pump();
    CDocument* fileDoc = nullptr;
    for (CDocument* d : Documents())
        if (static_cast<CComVelDoc*>(d)->IsFileCompare())
            fileDoc = d;
    ASSERT_NE(fileDoc, nullptr);
    CFileVelView* pane = nullptr;
    for (CView* v : fileDoc->GetViews())
        if (auto* p = dynamic_cast<CFileVelView1*>(v))
            pane = p;
    ASSERT_NE(pane, nullptr);
    auto rowZero = [&] {
        const QImage shot = pane->viewport()->grab().toImage();
        const PaneMetrics m = pane->Metrics();
        return shot.pixelColor(shot.width() - 3, m.RowY(0) + m.lh / 2);
    };
    EXPECT_EQ(rowZero(), QColor(255, 255, 255));
    HintRecorder files, folders;
    for (CDocument* d : Documents())
        d->AddView(d == fileDoc ? &files : &folders);

    ASSERT_TRUE(RunSheet([](COptSheetDlg& sheet) {
        sheet.Design()->chooseColor = [](QColor& c) {
            c = QColor(0x56, 0x34, 0x12);
            return true;
        };
        sheet.Design()->OnChooseColor(4); // "&Same :"
    }));
    EXPECT_EQ(files.hints, (std::vector<ViewHint>{ViewHint::RowsChanged}));
    EXPECT_EQ(folders.hints, (std::vector<ViewHint>{ViewHint::RememberTop, ViewHint::RowsChanged,
                                                    ViewHint::SortAgain, ViewHint::RestoreTop}));
    for (CDocument* d : Documents()) {
        d->RemoveView(&files);
        d->RemoveView(&folders);
    }
    EXPECT_EQ(rowZero(), QColor(0x56, 0x34, 0x12));
    SaveShot(app->MainFrame(), "options-after-ok-same-colour");
}

TEST_F(OptionsTest, OutOfRangeValuesOpenClampedAndOkWritesOnlyValuesInRange) {
    {
        QSettings file(storeFile, QSettings::IniFormat);
        const std::pair<const char*, int> values[] = {
            {"Option/AnalyzeType", 99},
            {"Option/AccordingRatio", 500},
            {"Option/TabCount", 0},
            {"Option/GridWidth", -7},
            {"Option/FileSaveChars", 100000},
            {"Option/BinMode", -5},
            {"Option/BinSize", 9},
            {"Option/ReadModeL", -1},
            {"Option/ExtFilter", 40},
            {"Option/AreaStart", -4},
            {"Option/HSplit", 7},
            {"PrintMargin/Left", -3},
            {"PrintMargin/Top", 999999},
            {"Font/Size", 0},
        };
        for (const auto& [key, value] : values)
            file.setValue(key, value);
        // An installed face: the page shows the stored (clamped) size, not the desktop's.
        file.setValue("Font/Name", "DejaVu Sans Mono");
    }
    ASSERT_TRUE(StartRecorded());
    ASSERT_TRUE(RunSheet([](COptSheetDlg& sheet) {
        const struct {
            COptPage* page;
            int id;
            const char* text;
        } shown[] = {
            {sheet.Comparing(), 1057, "100"}, {sheet.Comparing(), 1050, "0"},
            {sheet.Design(), 1043, "1"},      {sheet.Design(), 1044, "1"},
            {sheet.PrintOut(), 1058, "2048"}, {sheet.PrintOut(), 1040, "0"},
            {sheet.PrintOut(), 1042, "1000"},
        };
        for (const auto& s : shown)
            EXPECT_EQ(EditOf(s.page, s.id)->text().toStdString(), s.text) << s.id;
        EXPECT_EQ(sheet.Comparing()->Control<QComboBox>(IDC_ANALYZE_TYPE)->currentIndex(), 4);
        EXPECT_EQ(sheet.Comparing()->Control<QComboBox>(IDC_BIN_SIZE)->currentIndex(), 3);
        EXPECT_EQ(sheet.Comparing()->Control<QComboBox>(IDC_READ_MODE_L)->currentIndex(), 0);
        EXPECT_EQ(sheet.Comparing()->Control<QComboBox>(IDC_EXT_FILTER)->currentIndex(), -1);
        EXPECT_FALSE(sheet.Comparing()->Control<QCheckBox>(IDC_BIN_MODE)->isChecked());
        EXPECT_TRUE(sheet.WindowPage()->Control<QCheckBox>(IDC_HSPLIT)->isChecked());
        EXPECT_EQ(sheet.Design()
                      ->FontGroup()
                      ->findChild<QLabel*>(ControlObjectName(IDC_FONT_SIZE))
                      ->text(),
                  "1");
    }));
    EXPECT_TRUE(boxes.empty()) << Texts();
    const VelSettings stored = Reloaded();
    for (const SettingKey* k = SettingKeys(); k->section; ++k) {
        const SettingRange* r = FindSettingRange(k->section, k->name);
        if (!r)
            continue;
        SCOPED_TRACE(KeyName(*k));
        EXPECT_GE(k->intValue(stored), r->min);
        EXPECT_LE(k->intValue(stored), r->max);
    }
    EXPECT_EQ(stored.ExtFilter, -1);
}

} // namespace
} // namespace vel::test

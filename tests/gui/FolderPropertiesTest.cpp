// Compare Properties in its three cases (a folder pair, a row of it, a file pair),
// opened the ways a user opens it, in both languages.

#include "FolderWindowTestSupport.h"

#include "gui/dialogs/ComparePropsDlg.h"
#include "gui/res/Resource.h"
#include "gui/res/Translation.h"
#include "platform/MimeTypeNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <map>

namespace vel::test {
namespace {

class PropertiesTest : public FolderWindowTest {
protected:
    void SetUp() override {
        FolderWindowTest::SetUp();
        SetComparePropsRunner([this](CComparePropsDlg& d) {
            ++shown;
            fields.clear();
            for (int id = 1021; id <= 1066; ++id)
                fields[id] = d.FieldText(id).toStdString();
            caption = d.windowTitle().toStdString();
            folderBoxAtEnd =
                d.FolderBox(Side::Left)->cursorPosition() == d.FolderBox(Side::Left)->text().size();
            d.show();
            SaveShot(&d, shotName.c_str());
        });
    }
    void TearDown() override {
        SetComparePropsRunner(nullptr);
        FolderWindowTest::TearDown();
    }
    std::string Line(int side) {
        const int ids[2][6] = {{1022, 1024, 1025, 1026, 1031, 1033},
                               {1027, 1028, 1029, 1030, 1032, 1034}};
        std::string all;
        for (int id : ids[side - 1])
            all += fields[id] + "|";
        return all;
    }
    int shown = 0;
    std::map<int, std::string> fields;
    std::string caption, shotName = "properties";
    bool folderBoxAtEnd = false;
};

TEST_F(PropertiesTest, ARowOnlyOnTheRightADotDotRowAndThreeBillionBytes) {
    WriteFile(right + "/right.txt", "12345");
    Sparse(left + "/big.bin", 3000000000LL);
    WriteFile(right + "/big.bin", "1");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CDirVelView* two = Pane(doc, 2);
    Select(two, RowNamed(two, "right.txt"));
    shotName = "properties-row-only-in-second";
    QTest::keyClick(two, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(caption, "Compare Properties");
    EXPECT_EQ(fields[1035], "right.txt");
    EXPECT_EQ(Line(1), "|||||" + left + "|");
    EXPECT_EQ(fields[1027], "5");
    EXPECT_EQ(fields[1032], "0020");
    EXPECT_FALSE(fields[1029].empty());
    EXPECT_EQ(fields[1034], right);
    EXPECT_EQ(fields[1059] + fields[1063], "");

    Select(two, RowNamed(two, ".."));
    shotName = "properties-dotdot-row";
    two->OnRowProperties();
    EXPECT_EQ(fields[1035] + fields[1021], "");
    EXPECT_EQ(Line(1), "|||||" + left + "|");
    EXPECT_EQ(Line(2), "|||||" + right + "|");

    CDirVelView* one = Pane(doc, 1);
    Select(one, RowNamed(one, "big.bin"));
    shotName = "properties-three-billion-bytes";
    app->MainFrame()->ExecuteCommand(ID_DIR_PROPERTIES);
    EXPECT_EQ(fields[1022], "3,000,000,000");
    EXPECT_EQ(fields[1027], "1");
    EXPECT_TRUE(folderBoxAtEnd);
    EXPECT_EQ(shown, 3);
}

TEST_F(PropertiesTest, TheFolderPairThroughTheMenuCommand) {
    WriteFile(left + "/a.txt", "1");
    WriteFile(right + "/a.txt", "22");
    WriteFile(left + "/b.txt", "1");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    shotName = "properties-folder-pair";
    ASSERT_TRUE(app->MainFrame()->ExecuteCommand(ID_COMPARE_PROPERTIES));
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(fields[1035], "  ---  ");
    EXPECT_EQ(fields[1021], "[ File Folder ]");
    EXPECT_EQ(fields[1022], "  ---  ");
    EXPECT_EQ(fields[1031], "0010");
    EXPECT_EQ(fields[1032], "0010");
    EXPECT_EQ(fields[1033], left);
    EXPECT_FALSE(fields[1025].empty());
    // Same, different, only in 1, only in 2: folders (the ".." row is a same one),
    // then files.
    const std::map<int, std::string> counters{{1059, "1"}, {1062, "0"}, {1060, "0"}, {1061, "0"},
                                              {1063, "0"}, {1066, "1"}, {1064, "1"}, {1065, "0"}};
    for (const auto& [id, value] : counters)
        EXPECT_EQ(fields[id], value) << id;
}

TEST_F(PropertiesTest, TheFilePairThroughTheCommandRouteWhateverPaneIsActive) {
    WriteFile(dir + "/a.txt", "one\ntwo\nthree\nfour\n");
    WriteFile(dir + "/b.txt", "one\nTWO\nthree\nfour\nfive\n");
    ASSERT_TRUE(Start({dir + "/a.txt", dir + "/b.txt"}));
    ASSERT_EQ(Documents().size(), 1u) << Texts();
    CMDIChildWnd* frame = Documents()[0]->GetFrames().front();
    shotName = "properties-file-pair";
    for (CView* view : frame->GetViews()) {
        frame->SetActiveView(view);
        ASSERT_TRUE(app->MainFrame()->ExecuteCommand(ID_COMPARE_PROPERTIES));
    }
    EXPECT_EQ(shown, int(frame->GetViews().size()));
    EXPECT_EQ(fields[1035], "  ---  ");
    const std::string type = MimeTypeNameFor("a.txt");
    EXPECT_EQ(fields[1021], type.empty() ? "  ---  " : type);
    EXPECT_EQ(fields[1022], "19");
    EXPECT_EQ(fields[1027], "24");
    EXPECT_EQ(fields[1031], "0020");
    EXPECT_EQ(fields[1033], dir + "/a.txt");
    for (int id : {1059, 1062, 1060, 1061})
        EXPECT_EQ(fields[id], " --- ");
    // Blocks: same (one, three four), changed (two), only in the second (five).
    EXPECT_EQ(fields[1063], "2");
    EXPECT_EQ(fields[1066], "1");
    EXPECT_EQ(fields[1064], "0");
    EXPECT_EQ(fields[1065], "1");
}

TEST_F(PropertiesTest, TheJapaneseDialog) {
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
    WriteFile(left + "/a.txt", "1");
    CDirVelDoc* doc = Open();
    ASSERT_NE(doc, nullptr);
    CComparePropsDlg dialog;
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels.push_back(l->text());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "プロパティ比較");
    EXPECT_TRUE(labels.contains(QStringLiteral("１（左）のみファイル数：")))
        << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("参照日時")));
    shotName = "properties-japanese";
    app->MainFrame()->ExecuteCommand(ID_COMPARE_PROPERTIES);
    EXPECT_EQ(caption, "プロパティ比較");
    EXPECT_EQ(Pane(doc, 1)->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("名前"));
    SaveShot(app->MainFrame(), "folderwindow-japanese");
    Stop();
    RemoveTranslation();
}

} // namespace
} // namespace vel::test

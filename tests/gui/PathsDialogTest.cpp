// "Set Compared Paths": the checks of OK, the box length, the browse start, and the
// drop-aware boxes.

#include "GuiTestSupport.h"

#include "gui/dialogs/ComparePathsDlg.h"
#include "gui/dialogs/DropPathEdit.h"

#include <QMimeData>
#include <QUrl>

namespace vel::test {
namespace {

TEST_F(AppTest, OkChecksBothPathsAndKeepsTheDialogOpenOnAFault) {
    MakeFolderPair();
    const std::string file = left + "/same.txt";
    const struct {
        int fileMode;
        std::string path1, path2;
        const char* message; // nullptr: accepted
        Side focusBox;
    } cases[] = {
        {0, "", right, "Input Path", Side::Left},
        {0, left, "", "Input Path", Side::Right},
        {0, dir + "/gone", right, "Invalidate Directory Name", Side::Left},
        {0, left, dir + "/gone", "Invalidate Directory Name", Side::Right},
        {1, dir + "/gone", file, "Invalidate File Name", Side::Left},
        {0, left, right, nullptr, Side::Left},
        // A folder in file mode passes here; the pairing refuses it later.
        {1, file, right, nullptr, Side::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path1 + " | " + c.path2);
        boxes.clear();
        CComparePathsDlg dlg;
        dlg.FileMode = c.fileMode;
        dlg.Paths[Side::Left] = c.path1;
        dlg.Paths[Side::Right] = c.path2;
        dlg.show();
        dlg.OnInitDialog();
        dlg.OnOK();
        if (!c.message) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(boxes.empty()) << Texts();
            continue;
        }
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), c.message);
        EXPECT_TRUE(dlg.Box(c.focusBox)->hasFocus() || QApplication::focusWidget() == nullptr);
    }
}

TEST_F(AppTest, TheBoxesHold128CharactersAndTheBrowseStartFollowsAPath) {
    CComparePathsDlg dlg;
    dlg.Paths[Side::Right] = "/data/new.txt";
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.BrowseStart, "/data");
    dlg.Box(Side::Left)->setText(QString(129, QLatin1Char('a')));
    EXPECT_EQ(dlg.Box(Side::Left)->text().size(), 128);

    CComparePathsDlg second;
    second.FocusSecond = 1;
    second.Paths[Side::Left] = "/one/two/x";
    second.OnInitDialog();
    EXPECT_EQ(second.BrowseStart, "/one/two");
}

TEST_F(AppTest, ADroppedItemReplacesTheTextButTwoChangeNothing) {
    CDropPathEdit edit;
    edit.setText("old");
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        edit.TakeDrop(&data);
    };
    drop({QUrl::fromLocalFile("/a/b"), QUrl::fromLocalFile("/c")});
    EXPECT_EQ(edit.text().toStdString(), "old");
    drop({QUrl::fromLocalFile("/a/b c")});
    EXPECT_EQ(edit.text().toStdString(), "/a/b c");
}

} // namespace
} // namespace vel::test

// Screens of device pixel ratio 2 (ctest runs these under QT_SCALE_FACTOR=2, as
// gui.hidpi): the panes paint at full device resolution, so a 1-pixel rule is 2 device
// pixels wide and sharp, and the toolbar and window icons come in their 2x forms.

#include "FilePaneSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/frames/MainFrame.h"
#include "gui/res/AppIcons.h"

#include <QIcon>
#include <QToolBar>

namespace vel::test {
namespace {

class HiDpiTest : public FilePaneTest {
protected:
    void SetUp() override {
        FilePaneTest::SetUp();
        if (qApp->devicePixelRatio() != 2.0)
            GTEST_SKIP() << "runs under QT_SCALE_FACTOR=2 (ctest: gui.hidpi)";
    }
};

TEST_F(HiDpiTest, AOnePixelRuleIsTwoDevicePixelsWide) {
    ASSERT_TRUE(Open("one\ntwo\n", "one\nTWO\n"));
    const PaneMetrics m = pane1->Metrics();
    const QImage image = Shot(pane1, "hidpi-pane");
    ASSERT_EQ(image.devicePixelRatio(), 2.0);
    ASSERT_EQ(image.width(), 2 * m.width) << "painted at device resolution";
    // The separator between the numbers and the text, at logical x = SeparatorX.
    const int y = 2 * (m.RowY(0) + m.lh / 2);
    const int x = 2 * m.SeparatorX();
    EXPECT_EQ(image.pixelColor(x, y), Rgb(0x800000));
    EXPECT_EQ(image.pixelColor(x + 1, y), Rgb(0x800000));
    EXPECT_NE(image.pixelColor(x - 1, y), Rgb(0x800000)) << "sharp: no half-lit column";
    EXPECT_NE(image.pixelColor(x + 2, y), Rgb(0x800000));
}

TEST_F(HiDpiTest, TheStripAndTheFolderListsPaintAtDeviceResolution) {
    ASSERT_TRUE(Open("one\ntwo\n", "one\nTWO\n"));
    MakeFolderPair();
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    Pump();
    int painted = 0;
    for (CDocument* d : Documents())
        for (CView* v : d->GetViews()) {
            QWidget* w = v->GetWidget();
            if (w->width() <= 0)
                continue;
            const QImage image = w->grab().toImage();
            EXPECT_EQ(image.width(), 2 * w->width()) << w->metaObject()->className();
            ++painted;
        }
    EXPECT_EQ(painted, 5) << "the strip, two file panes, two folder panes";
    SaveShot(app->MainFrame(), "hidpi-main");
}

TEST_F(HiDpiTest, IconsComeInTheirTwoTimesForm) {
    ASSERT_TRUE(Open("one\n", "one\n"));
    QToolBar* bar = app->MainFrame()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    int icons = 0;
    for (QAction* a : bar->actions()) {
        if (a->icon().isNull())
            continue;
        const QPixmap p = a->icon().pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(p.size(), QSize(32, 32)) << a->toolTip().toStdString();
        ++icons;
    }
    EXPECT_GT(icons, 5);
    EXPECT_EQ(ProgramIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

} // namespace
} // namespace vel::test

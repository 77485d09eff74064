// Reload Left / Right As: a side read again in another read mode from the pane's pop-up
// menu and the View menu, for this window only.

#include "FilePaneSupport.h"

#include "core/engine/FileComparison.h"
#include "core/text/Encoding.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/frames/MainFrame.h"
#include "gui/res/Resource.h"

#include <QMenu>
#include <QTest>

namespace vel::test {
namespace {

class ReloadAsTest : public FilePaneTest {
protected:
    // The action of read mode `mode` in the submenu `menuId` under `parent`.
    static QAction* ModeAction(QWidget* parent, int menuId, int firstId, int mode) {
        auto* sub = parent->findChild<QMenu*>(QStringLiteral("menu%1").arg(menuId));
        if (!sub)
            return nullptr;
        for (QAction* a : sub->actions())
            if (a->data().toInt() == firstId + mode)
                return a;
        return nullptr;
    }
};

// A window not yet clicked (the strip is its active view) reads a side again from the
// View menu, which shows each side's mode.
TEST_F(ReloadAsTest, TheViewMenuWorksBeforeAPaneIsClicked) {
    app->settings.ReadModeL = kReadUtf8;
    app->settings.ReadModeR = kReadUtf8;
    ASSERT_TRUE(Open("caf\xE9\n", "café\n"));
    ASSERT_EQ(frame->GetActiveView(), strip);
    CMainFrame* main = app->MainFrame();
    QMenu* view = main->FindMenu(QStringLiteral("View"));
    ASSERT_NE(view, nullptr);
    const struct {
        int menu, first;
    } sides[] = {{ID_RELOAD_LEFT_AS, ID_RELOAD_LEFT_AS_FIRST},
                 {ID_RELOAD_RIGHT_AS, ID_RELOAD_RIGHT_AS_FIRST}};
    for (const auto& side : sides) {
        auto* modes = view->findChild<QMenu*>(QStringLiteral("menu%1").arg(side.menu));
        ASSERT_NE(modes, nullptr);
        main->UpdateMenu(modes);
        for (QAction* a : modes->actions()) {
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
            EXPECT_EQ(a->isChecked(), a->data().toInt() == side.first + kReadUtf8)
                << a->text().toStdString();
        }
    }
    EXPECT_TRUE(main->ExecuteCommand(ID_RELOAD_LEFT_AS_FIRST + kReadIso88591));
    Pump();
    EXPECT_EQ(doc->ReadModeOf(Side::Left), kReadIso88591);
    EXPECT_EQ(doc->Data().differenceCount, 0);
    EXPECT_TRUE(main->GetStatusBar()->ReadText().startsWith(QStringLiteral("[1] ISO-8859-1")))
        << "the status bar follows";
}

TEST_F(ReloadAsTest, ASideReadAgainInAnotherSetForThisWindowOnly) {
    app->settings.ReadModeL = kReadUtf8;
    app->settings.ReadModeR = kReadUtf8;
    // The same words, the left in Latin-1 and the right in UTF-8.
    ASSERT_TRUE(Open("caf\xE9 cr\xE8me\nsame\n", "café crème\nsame\n"));
    ASSERT_EQ(doc->Data().differenceCount, 1) << "Latin-1 bytes are no UTF-8";

    const PaneMetrics m = pane1->Metrics();
    QTest::mouseClick(pane1->viewport(), Qt::RightButton, {}, RowPoint(m, 0, 200));
    auto* popup = pane1->findChild<QMenu*>(QStringLiteral("popup%1").arg(IDR_FILE_POPUP));
    ASSERT_NE(popup, nullptr);
    QAction* utf8 = ModeAction(popup, ID_RELOAD_LEFT_AS, ID_RELOAD_LEFT_AS_FIRST, kReadUtf8);
    QAction* latin1 = ModeAction(popup, ID_RELOAD_LEFT_AS, ID_RELOAD_LEFT_AS_FIRST, kReadIso88591);
    ASSERT_NE(utf8, nullptr);
    ASSERT_NE(latin1, nullptr);
    EXPECT_TRUE(utf8->isChecked()) << "the mode the side was read in";
    EXPECT_FALSE(latin1->isChecked());
    latin1->trigger();
    popup->close();
    Pump();

    EXPECT_EQ(doc->Data().differenceCount, 0);
    EXPECT_EQ(doc->ReadModeOf(Side::Left), kReadIso88591);
    EXPECT_EQ(doc->ReadModeOf(Side::Right), kReadUtf8);
    EXPECT_TRUE(doc->ReadText().contains(QStringLiteral("ISO-8859-1")))
        << doc->ReadText().toStdString();
    EXPECT_EQ(app->settings.ReadModeL, kReadUtf8) << "the settings stay as they were";
    EXPECT_TRUE(
        app->MainFrame()->GetStatusBar()->ReadText().startsWith(QStringLiteral("[1] ISO-8859-1")))
        << "the status bar follows the pop-up command";

    // The View menu shows the choice, and Refresh keeps it.
    CMainFrame* main = app->MainFrame();
    QMenu* view = main->FindMenu(QStringLiteral("View"));
    ASSERT_NE(view, nullptr);
    auto* leftMenu = view->findChild<QMenu*>(QStringLiteral("menu%1").arg(ID_RELOAD_LEFT_AS));
    ASSERT_NE(leftMenu, nullptr);
    ASSERT_EQ(leftMenu->actions().size(), kReadModeLast + 1);
    main->UpdateMenu(leftMenu);
    for (QAction* a : leftMenu->actions())
        EXPECT_EQ(a->isChecked(), a->data().toInt() == ID_RELOAD_LEFT_AS_FIRST + kReadIso88591)
            << a->text().toStdString();
    main->ExecuteCommand(ID_REFRESH);
    Pump();
    EXPECT_EQ(doc->Data().differenceCount, 0);

    // The right side from the View menu: read as Windows-1251 its UTF-8 bytes differ.
    main->ExecuteCommand(ID_RELOAD_RIGHT_AS_FIRST + kReadCp1251);
    Pump();
    EXPECT_EQ(doc->ReadModeOf(Side::Right), kReadCp1251);
    EXPECT_EQ(doc->Data().differenceCount, 1);
    EXPECT_EQ(app->settings.ReadModeR, kReadUtf8);
}

} // namespace
} // namespace vel::test

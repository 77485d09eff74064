// The shell as a user meets it: where the main and the comparison windows go, Cascade,
// the Window menu's list of windows, the type chosen in Save Results and the folders
// the file dialogs start in.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/dialogs/PathSelection.h"
#include "gui/dialogs/SaveResultsDialog.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/MdiPlacement.h"
#include "gui/framework/WindowListMenu.h"
#include "gui/res/Resource.h"

#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>

namespace vel::test {
namespace {

class ShellWindowsTest : public AppTest {
protected:
    // Opens `n` more file comparisons of small distinct pairs.
    void OpenComparisons(int n) {
        for (int i = opened_; i < opened_ + n; ++i) {
            const std::string a = dir + "/a" + std::to_string(i),
                              b = dir + "/b" + std::to_string(i);
            WriteFile(a, "same\nleft " + std::to_string(i) + "\n");
            WriteFile(b, "same\nright\n");
            ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(a, b)), nullptr);
            Pump();
        }
        opened_ += n;
    }
    int opened_ = 0;
    QMdiArea* Area() const { return app->MainFrame()->mdiArea(); }
    QList<QMdiSubWindow*> Windows() const { return Area()->subWindowList(QMdiArea::CreationOrder); }
    void ExpectAllInside(const char* when) {
        const QRect area(QPoint(0, 0), Area()->viewport()->size());
        for (QMdiSubWindow* sub : Windows()) {
            EXPECT_TRUE(area.contains(sub->geometry()))
                << when << ": " << sub->geometry().x() << "," << sub->geometry().y() << " "
                << sub->width() << "x" << sub->height() << " in " << area.width() << "x"
                << area.height();
        }
    }
    QMenu* WindowMenu() const {
        for (QAction* a : app->MainFrame()->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String("Window"))
                return a->menu();
        return nullptr;
    }
    QStringList ShownWindowList(QMenu* menu) const {
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1Char('&')) && a->text().size() > 1 &&
                (a->text()[1].isDigit() || a->text().startsWith(QLatin1String("&More"))))
                texts.push_back(a->text() + (a->isChecked() ? QStringLiteral(" [x]") : QString()));
        return texts;
    }
};

TEST(MdiPlacementTest, TheCascadeStartsAgainWhereAWindowWouldNotFit) {
    const QSize area(800, 500), wanted(744, 460);
    EXPECT_EQ(CascadeRect(0, wanted, area, 24), QRect(0, 0, 744, 460));
    EXPECT_EQ(CascadeRect(1, wanted, area, 24), QRect(24, 24, 744, 460));
    EXPECT_TRUE(CascadeRect(2, wanted, area, 24).isEmpty()) << "the bottom would be cut off";
    EXPECT_EQ(FittingCascadeIndex(2, wanted, area, 24), 0);
    EXPECT_EQ(FittingCascadeIndex(1, wanted, area, 24), 1);
    // A window larger than the area gets as much of its size as the area allows.
    EXPECT_EQ(CascadeRect(0, QSize(2000, 300), area, 24), QRect(0, 0, 800, 300));
    EXPECT_EQ(DefaultMainPlacement(QRect(0, 0, 1600, 1000)), QRect(267, 167, 1066, 666));
}

TEST_F(ShellWindowsTest, WhileTheSizesAreDefaultANewWindowOpensMaximised) {
    ASSERT_TRUE(Start());
    app->MainFrame()->resize(1100, 800);
    Pump();
    OpenComparisons(1);
    QMdiSubWindow* sub = Windows().at(0);
    EXPECT_TRUE(sub->isMaximized());
    sub->showNormal();
    Pump();
    const auto* frame = qobject_cast<CMDIChildWnd*>(sub->widget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(sub->size(), frame->InitialSize()) << "un-maximised: the size of the settings";
}

TEST_F(ShellWindowsTest, NewWindowsAndCascadeStayInsideTheAreaAtUsableSizes) {
    ASSERT_TRUE(Start());
    app->settings.FileW = 341; // a size of the user's: new windows open at it
    app->MainFrame()->resize(1100, 800);
    Pump();
    OpenComparisons(4);
    ASSERT_EQ(Windows().size(), 4);
    ExpectAllInside("new windows");
    const QSize area = Area()->viewport()->size();
    CMDIChildWnd* first = qobject_cast<CMDIChildWnd*>(Windows()[0]->widget());
    ASSERT_NE(first, nullptr);
    const QSize wanted = first->InitialSize();
    const QSize usable(std::min(wanted.width(), area.width()),
                       std::min(wanted.height(), area.height()));
    for (QMdiSubWindow* sub : Windows())
        EXPECT_EQ(sub->size(), wanted);
    SaveShot(app->MainFrame(), "shell-four-new-windows");

    // Windows squeezed by hand are given their size back by Cascade.
    for (QMdiSubWindow* sub : Windows())
        sub->setGeometry(5, 5, 100, 20);
    app->MainFrame()->ExecuteCommand(ID_WINDOW_CASCADE);
    Pump();
    ExpectAllInside("after Cascade");
    QPoint last(-1, -1);
    for (QMdiSubWindow* sub : Area()->subWindowList(QMdiArea::StackingOrder)) {
        EXPECT_EQ(sub->size(), usable);
        EXPECT_TRUE(sub->pos().x() > last.x() || sub->pos() == QPoint(0, 0));
        last = sub->pos();
    }
    SaveShot(app->MainFrame(), "shell-cascade");
}

TEST_F(ShellWindowsTest, NewWindowsOfOneComparisonAreNumbered) {
    ASSERT_TRUE(Start());
    OpenComparisons(1);
    const QString title = Windows().at(0)->windowTitle();
    const auto titles = [this] {
        QStringList all;
        for (QMdiSubWindow* sub : Windows())
            all << sub->windowTitle();
        return all.join(QLatin1Char('|')).toStdString();
    };
    const std::string one = title.toStdString();
    EXPECT_EQ(titles(), one);
    app->MainFrame()->ExecuteCommand(ID_WINDOW_NEW);
    Pump();
    EXPECT_EQ(titles(), one + ":1|" + one + ":2");
    app->MainFrame()->ExecuteCommand(ID_WINDOW_NEW);
    Pump();
    EXPECT_EQ(titles(), one + ":1|" + one + ":2|" + one + ":3");
    SaveShot(app->MainFrame(), "shell-new-window-numbers");
    // Closing the first numbers the others again; alone, a window has no number.
    Windows().at(0)->close();
    Pump();
    EXPECT_EQ(titles(), one + ":1|" + one + ":2");
    Windows().at(0)->close();
    Pump();
    EXPECT_EQ(titles(), one);
}

// The keys a multiple-document window gives its children: Ctrl+Tab / Ctrl+F6 to the
// next window, with Shift to the previous, Ctrl+F4 / Ctrl+W close the active one.
TEST_F(ShellWindowsTest, KeysMoveBetweenAndCloseTheWindows) {
    ASSERT_TRUE(Start());
    OpenComparisons(3);
    ASSERT_EQ(Windows().size(), 3);
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : app->MainFrame(), key, modifiers);
        Pump();
    };
    const auto active = [this] { return Windows().indexOf(Area()->activeSubWindow()); };
    const int first = active();
    ASSERT_GE(first, 0);
    press(Qt::Key_Tab, Qt::ControlModifier);
    const int second = active();
    EXPECT_NE(second, first);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(active(), first);
    press(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(active(), second);
    press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(active(), first);
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Windows().size(), 2);
    press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Windows().size(), 1);
}

TEST_F(ShellWindowsTest, TheWindowMenuListsTheOpenWindows) {
    ASSERT_TRUE(Start());
    OpenComparisons(2);
    QMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    QStringList shown = ShownWindowList(menu);
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].startsWith(QLatin1String("&1 "))) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].endsWith(QLatin1String("[x]")));
    EXPECT_TRUE(shown[1].startsWith(QLatin1String("&2 "))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QLatin1String("[x]"))) << "the active window is checked";
    // Choosing an entry activates its window; the menu shows it checked next time.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLatin1String("&1 ")))
            a->trigger();
    EXPECT_EQ(Area()->activeSubWindow(), Windows()[0]);
    shown = ShownWindowList(menu);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].endsWith(QLatin1String("[x]")));
    EXPECT_EQ(WindowListText(0, QStringLiteral("a&b")), QStringLiteral("&1 a&&b"));

    OpenComparisons(8);
    shown = ShownWindowList(menu);
    ASSERT_EQ(shown.size(), 10) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[8].startsWith(QLatin1String("&9 ")));
    EXPECT_EQ(shown[9], QStringLiteral("&More Windows..."));
}

TEST_F(ShellWindowsTest, SaveResultsGivesANameTheExtensionOfTheChosenType) {
    ASSERT_TRUE(Start());
    const struct {
        const char* filter;
        const char* typed;
        const char* saved;
    } cases[] = {
        {"XML Files (*.xml)", "r", "r.xml"},      {"Text Files (*.txt)", "r", "r.txt"},
        {"All Files (*)", "r", "r.txt"},          {"XML Files (*.xml)", "r.txt", "r.txt"},
        {"Text Files (*.txt)", "r.xml", "r.xml"}, {"HTML (*.html)", "r", "r.html"},
        {"HTML (*.html)", "r.htm", "r.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.typed);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(dir));
            // As the user's choice in the type box does.
            dialog->selectNameFilter(QString::fromLatin1(c.filter));
            emit dialog->filterSelected(QString::fromLatin1(c.filter));
            dialog->selectFile(QString::fromLatin1(c.typed));
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept
        });
        EXPECT_EQ(AskSaveResultsPath(app->MainFrame()), dir + "/" + c.saved);
    }
    EXPECT_EQ(WithTypeExtension("/a.b/.hidden", kSaveXml), "/a.b/.hidden.xml");
    EXPECT_EQ(WithTypeExtension("/a.b/name", kSaveText), "/a.b/name.txt");
}

// Qt's file dialog at its own size cuts the sizes, types and times to "19....MiB" and
// "pla...ent"; the program's file dialogs show them whole.
TEST_F(ShellWindowsTest, FileDialogsShowTheirColumnsWhole) {
    ASSERT_TRUE(Start());
    const std::function<void()> openers[] = {
        [this] {
            std::string first, second;
            SelectComparePaths(true, dir, QStringLiteral("t"), first, second, app->MainFrame());
        },
        [this] {
            std::string folder;
            BrowseForFolder(app->MainFrame(), 260, dir, QString(), folder);
        },
        [this] { AskSaveResultsPath(app->MainFrame()); },
    };
    // The type column reads the MIME description in the user's language.
    const QLocale kept;
    for (std::size_t i = 0; i < 2 * std::size(openers); ++i) {
        SCOPED_TRACE(i);
        QLocale::setDefault(i < std::size(openers) ? kept : QLocale(QLocale::Japanese));
        const QString type =
            QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
        ASSERT_EQ(type == QStringLiteral("plain text document"), i < std::size(openers))
            << type.toStdString();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(details, nullptr);
            const QFontMetrics metrics(details->font());
            const QHeaderView* header = details->header();
            // A cell draws its text within a margin on each side; less room elides it.
            const int margins =
                2 *
                (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
            const auto fits = [&](int column, const QString& text) {
                return header->sectionSize(column) >= metrics.horizontalAdvance(text) + margins;
            };
            EXPECT_TRUE(fits(1, QStringLiteral("195.31 KiB")));
            EXPECT_TRUE(fits(2, type)) << type.toStdString();
            EXPECT_TRUE(fits(3, QStringLiteral("25 Dec 2026 19:43:25")));
            seen = true;
            dialog->reject();
        });
        openers[i % std::size(openers)]();
        EXPECT_TRUE(seen);
    }
    QLocale::setDefault(kept);
}

TEST_F(ShellWindowsTest, FileDialogsStartInTheHomeFolderUntilToldOtherwise) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Start()); // an empty settings file: the first start
    std::vector<std::string> starts;
    app->selectPaths = [&](bool, const std::string& start, const QString&, std::string&,
                           std::string&) {
        starts.push_back(start);
        return false;
    };
    app->MainFrame()->ExecuteCommand(ID_COMPARE_FILES);
    app->settings.InitPath = dir;
    app->MainFrame()->ExecuteCommand(ID_COMPARE_FILES);
    EXPECT_EQ(starts, (std::vector<std::string>{home, dir}));
    // A dialog given no start opens where the last one left off, else at home.
    EXPECT_EQ(FileDialogStart("", ""), home);
    EXPECT_EQ(FileDialogStart("", "/srv/data"), "/srv/data");
    EXPECT_EQ(FileDialogStart("/opt", "/srv/data"), "/opt");
}

TEST_F(ShellWindowsTest, TheFirstStartCentresTwoThirdsOfTheScreen) {
    ASSERT_TRUE(Start());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = app->MainFrame()->geometry();
    EXPECT_EQ(g.size(), QSize(available.width() * 2 / 3, available.height() * 2 / 3));
    EXPECT_LE(std::abs(g.center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(g.center().y() - available.center().y()), 1);
}

TEST_F(ShellWindowsTest, EachKindOfWindowHasItsIconInEveryHicolorSize) {
    ASSERT_TRUE(Start());
    OpenComparisons(1);
    MakeFolderPair();
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    Pump();
    ASSERT_EQ(Windows().size(), 2);
    const QIcon program = app->MainFrame()->windowIcon();
    const QIcon file = Windows()[0]->windowIcon(), folder = Windows()[1]->windowIcon();
    for (const QIcon* icon : {&program, &file, &folder}) {
        QList<int> sizes;
        for (const QSize& s : icon->availableSizes())
            sizes.push_back(s.width());
        EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
        EXPECT_EQ(icon->pixmap(256, 256).size(), QSize(256, 256));
    }
    const auto image = [](const QIcon& i) { return i.pixmap(48, 48).toImage(); };
    EXPECT_NE(image(file), image(folder)) << "a folder comparison has an icon of its own";
    EXPECT_NE(image(program), image(file));
}

TEST_F(ShellWindowsTest, TabbedWindowsSwitchTheAreaAndAreRemembered) {
    ASSERT_TRUE(Start());
    OpenComparisons(2);
    CMainFrame* main = app->MainFrame();
    QMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Area()->viewMode(), QMdiArea::SubWindowView);
    EXPECT_TRUE(main->ExecuteCommand(ID_WINDOW_TABBED));
    EXPECT_EQ(Area()->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(store->GetProfileInt("Option", "TabbedWindows", -1), 1);
    // The window list and the commands work on tabs as on windows.
    EXPECT_EQ(ShownWindowList(menu).size(), 2);
    Area()->setActiveSubWindow(Windows()[0]);
    EXPECT_TRUE(main->ExecuteCommand(ID_NEXT_CHANGE));
    EXPECT_TRUE(main->ExecuteCommand(ID_WINDOW_TABBED));
    EXPECT_EQ(Area()->viewMode(), QMdiArea::SubWindowView);
    EXPECT_EQ(store->GetProfileInt("Option", "TabbedWindows", -1), 0);
}

} // namespace
} // namespace vel::test

// The main window's placement and always-on-top state in the store, the comparison
// windows' splitters, and the window arrangement commands.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/frames/CompareChildFrame.h"
#include "gui/frames/LockSplitterWnd.h"
#include "gui/framework/ChildFrame.h"
#include "gui/res/Resource.h"
#include "gui/views/FileVelView.h"
#include "gui/views/TotalView.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>

namespace vel::test {
namespace {

TEST_F(AppTest, PlacementIsWrittenOnCloseAndRestoredOnStart) {
    ASSERT_TRUE(Start());
    const QRect placed(60, 70, 640, 480);
    app->MainFrame()->setGeometry(placed);
    Stop();
    QtProfileStore check(storeFile, QtProfileStore::Mode::ReadOnly);
    EXPECT_EQ(check.GetProfileInt("Pos", "x", -9), 60);
    EXPECT_EQ(check.GetProfileInt("Pos", "y", -9), 70);
    EXPECT_EQ(check.GetProfileInt("Pos", "w", -9), 640);
    EXPECT_EQ(check.GetProfileInt("Pos", "h", -9), 480);
    EXPECT_EQ(check.GetProfileInt("Pos", "showcmd", -9), -1);

    ASSERT_TRUE(Start());
    EXPECT_EQ(app->MainFrame()->geometry(), placed);
    EXPECT_FALSE(app->MainFrame()->isMaximized());
}

TEST_F(AppTest, AWindowClosedMaximisedStartsMaximised) {
    ASSERT_TRUE(Start());
    app->MainFrame()->showMaximized();
    Pump();
    Stop();
    EXPECT_EQ(QtProfileStore(storeFile, QtProfileStore::Mode::ReadOnly)
                  .GetProfileInt("Pos", "showcmd", -9),
              3);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->MainFrame()->isMaximized());
}

TEST_F(AppTest, SaveZeroNeitherReadsNorWritesThePlacement) {
    {
        QtProfileStore s(storeFile, QtProfileStore::Mode::ReadWrite);
        s.WriteProfileInt("Pos", "Save", 0);
        s.WriteProfileInt("Pos", "x", 61);
        s.WriteProfileInt("Pos", "y", 62);
        s.WriteProfileInt("Pos", "w", 500);
        s.WriteProfileInt("Pos", "h", 400);
        s.WriteProfileInt("Pos", "AlwaysOnTop", 1);
    }
    ASSERT_TRUE(Start());
    EXPECT_NE(app->MainFrame()->geometry(), QRect(61, 62, 500, 400));
    // Always on top is restored whatever Save says.
    EXPECT_EQ(app->MainFrame()->AlwaysOnTop, 1);
    EXPECT_TRUE(app->MainFrame()->windowFlags() & Qt::WindowStaysOnTopHint);
    app->MainFrame()->setGeometry(10, 20, 300, 200);
    Stop();
    QtProfileStore check(storeFile, QtProfileStore::Mode::ReadOnly);
    EXPECT_EQ(check.GetProfileInt("Pos", "x", -9), 61);
    EXPECT_EQ(check.GetProfileInt("Pos", "w", -9), 500);
}

TEST_F(AppTest, AlwaysOnTopTogglesAndIsWrittenAtOnce) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->MainFrame()->AlwaysOnTop, 0);
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_ALWAYS_ON_TOP));
    EXPECT_EQ(app->MainFrame()->AlwaysOnTop, 1);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_EQ(store->GetProfileInt("Pos", "AlwaysOnTop", -9), 1);
    CCmdUI ui(ID_ALWAYS_ON_TOP);
    RouteUpdate(app->MainFrame()->GetCommandChain(), ui);
    EXPECT_TRUE(ui.checked);
}

TEST_F(AppTest, NonsensePlacementKeepsTheWindowReachable) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int x, y, w, h;
    } cases[] = {
        {-50000, -50000, 640, 480}, {screen.right() + 100, 0, 640, 480},
        {10, 10, -300, -200},       {10, 10, 0, 480},
        {10, 10, 2000000000, 5},    {-1, 5, 600, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        Stop();
        {
            QtProfileStore s(storeFile, QtProfileStore::Mode::ReadWrite);
            s.WriteProfileInt("Pos", "x", c.x);
            s.WriteProfileInt("Pos", "y", c.y);
            s.WriteProfileInt("Pos", "w", c.w);
            s.WriteProfileInt("Pos", "h", c.h);
        }
        ASSERT_TRUE(Start());
        const QRect g = app->MainFrame()->geometry();
        EXPECT_GT(g.width(), 0);
        EXPECT_GT(g.height(), 0);
        EXPECT_TRUE(screen.intersects(g)) << g.x() << "," << g.y();
        // The window does not write the rejected values back as its own.
        app->MainFrame()->setGeometry(40, 50, 320, 240);
    }
}

TEST(PlacementTest, OnlyAUsableStoredRectangleIsTaken) {
    MemoryProfileStore s;
    const QList<QRect> screens{QRect(0, 0, 1000, 800)};
    EXPECT_FALSE(ReadPlacement(s, screens).valid);
    s.WriteProfileInt("Pos", "x", 100);
    s.WriteProfileInt("Pos", "y", 100);
    s.WriteProfileInt("Pos", "w", 300);
    EXPECT_FALSE(ReadPlacement(s, screens).valid);
    s.WriteProfileInt("Pos", "h", 200);
    StoredPlacement p = ReadPlacement(s, screens);
    EXPECT_TRUE(p.valid);
    EXPECT_EQ(p.normal, QRect(100, 100, 300, 200));
    s.WriteProfileInt("Pos", "x", 990);
    EXPECT_FALSE(ReadPlacement(s, screens).valid) << "10 pixels on the screen cannot be grasped";
}

TEST(SplitterRuleTest, CenterAndProportion) {
    EXPECT_EQ(CenterSplitterColumn(50, 614, 14), 300);
    EXPECT_EQ(CenterSplitterColumn(50, 614, 10), 302);
    EXPECT_EQ(CenterSplitterColumn(0, 614, 14), 16);
    EXPECT_EQ(CenterSplitterColumn(50, 20, 14), 16);
    EXPECT_EQ(KeepProportionColumn(400, 300, 600), 200);
    EXPECT_EQ(KeepProportionColumn(20, 300, 600), 16);
}

class FileFrameTest : public AppTest {
protected:
    // A file comparison window around an empty document, shown on its own.
    CFileChildFrame* MakeFrame(int hsplit) {
        app->settings.HSplit = hsplit;
        doc = std::make_unique<CFileVelDoc>(*app);
        auto* frame = new CFileChildFrame(app->settings, *store, [this](int which, QWidget* p) {
            CView* v = which == 0   ? static_cast<CView*>(new CTotalView(app->settings, p))
                       : which == 1 ? static_cast<CView*>(new CFileVelView1(app->settings, p))
                                    : static_cast<CView*>(new CFileVelView2(app->settings, p));
            return v;
        });
        EXPECT_TRUE(frame->OnCreateClient(*doc));
        frames.emplace_back(frame);
        frame->resize(700, 400);
        frame->show();
        Pump();
        return frame;
    }
    std::unique_ptr<CFileVelDoc> doc;
    std::vector<std::unique_ptr<CFileChildFrame>> frames;
    void TearDown() override {
        frames.clear();
        doc.reset();
        AppTest::TearDown();
    }
};

TEST_F(FileFrameTest, CenterSplitterOnA614PixelSplitterGives300) {
    ASSERT_TRUE(Start());
    app->settings.LeftViewRatio = 50;
    CFileChildFrame* frame = MakeFrame(0);
    frame->PaneSplitter()->resize(614, 300);
    Pump();
    ASSERT_EQ(frame->PaneSplitter()->width(), 614);
    EXPECT_TRUE(frame->OnCmdMsg(ID_CENTER_SPLITTER));
    EXPECT_EQ(frame->PaneSplitter()->sizes().at(0), 300);
}

TEST_F(FileFrameTest, CenterSplitterDoesNothingWithPanesAboveEachOther) {
    ASSERT_TRUE(Start());
    CFileChildFrame* frame = MakeFrame(1);
    ASSERT_EQ(frame->PaneSplitter()->orientation(), Qt::Vertical);
    const QList<int> before = frame->PaneSplitter()->sizes();
    frame->OnCenterSplitter();
    EXPECT_EQ(frame->PaneSplitter()->sizes(), before);
}

TEST_F(FileFrameTest, ResizingKeepsTheFirstPanesShare) {
    ASSERT_TRUE(Start());
    CFileChildFrame* frame = MakeFrame(0);
    QSplitter* panes = frame->PaneSplitter();
    const int total = panes->width();
    panes->setSizes({total / 4, total - total / 4});
    Pump();
    const double share = double(panes->sizes()[0]) / panes->width();
    frame->resize(1200, 400);
    Pump();
    EXPECT_NEAR(double(panes->sizes()[0]) / panes->width(), share, 0.05);
}

TEST_F(FileFrameTest, TheOverviewBarCannotBeDragged) {
    ASSERT_TRUE(Start());
    CFileChildFrame* frame = MakeFrame(0);
    EXPECT_EQ(frame->OuterSplitter()->Locked, 1);
    const int strip = frame->OuterSplitter()->sizes().at(0);
    QSplitterHandle* bar = frame->OuterSplitter()->handle(1);
    QPoint at = bar->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    QPoint to = at + QPoint(200, 0);
    QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    EXPECT_EQ(frame->OuterSplitter()->sizes().at(0), strip);
}

TEST_F(FileFrameTest, AFileWindowClosedMaximisedIsRememberedAndRestored) {
    ASSERT_TRUE(Start());
    CFileChildFrame* frame = MakeFrame(0);
    frames.back().release(); // the sub-window owns it now
    QMdiSubWindow* sub = app->MainFrame()->AddChildFrame(frame);
    frame->SetSubWindow(sub);
    sub->showMaximized();
    Pump();
    sub->close();
    Pump();
    EXPECT_EQ(store->GetProfileInt("PosChild", "showcmd", -9), 3);

    CFileChildFrame* next = MakeFrame(0);
    frames.back().release();
    QMdiSubWindow* nextSub = app->MainFrame()->AddChildFrame(next);
    next->SetSubWindow(nextSub);
    nextSub->show();
    next->RestoreShowState(false);
    EXPECT_FALSE(nextSub->isMaximized()) << "another file comparison is open";
    next->RestoreShowState(true);
    EXPECT_TRUE(nextSub->isMaximized());
}

TEST_F(AppTest, TheAcceleratorsCarryTheirCommands) {
    ASSERT_TRUE(Start());
    std::map<QString, int> keys;
    for (QAction* a : app->MainFrame()->actions())
        if (!a->shortcut().isEmpty())
            keys[a->shortcut().toString()] = CMDIFrameWnd::CommandId(a);
    const std::map<QString, int> expected{
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+G", ID_JUMP_LINE},
        {"Ctrl+F", ID_EDIT_FIND},
        {"F3", ID_EDIT_REPEAT},
        {"Shift+F3", ID_EDIT_FIND_PREV},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+S", ID_FILE_SAVE},
        {"End", ID_FILE_END},
        {"Ctrl+End", ID_FILE_END},
        {"Esc", ID_ESCAPE},
        {"F2", ID_NEXT_MARK},
        {"Ctrl+F2", ID_BOOKMARK},
        {"Shift+F2", ID_PREV_MARK},
        {"F4", ID_NEXT_CHANGE},
        {"Shift+F4", ID_PREV_CHANGE},
        {"F5", ID_REFRESH},
        {"F7", ID_PREV_CHANGE},
        {"F8", ID_NEXT_CHANGE},
        {"Home", ID_FILE_TOP},
        {"Ctrl+Home", ID_FILE_TOP},
        {"Ctrl+Shift+S", ID_SAVE_CHANGES},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Ctrl+Y", ID_EDIT_REDO},
        {"Ctrl+Shift+Z", ID_EDIT_REDO},
        {"Alt+Right", ID_COPY_TO_RIGHT},
        {"Alt+Left", ID_COPY_TO_LEFT},
        {"Ctrl+F4", ID_FILE_CLOSE},
        {"Ctrl+W", ID_FILE_CLOSE},
        {"Ctrl+F6", ID_WINDOW_NEXT},
        {"Ctrl+Tab", ID_WINDOW_NEXT},
        {"Ctrl+Shift+F6", ID_WINDOW_PREV},
        {"Ctrl+Shift+Backtab", ID_WINDOW_PREV},
    };
    EXPECT_EQ(keys, expected);
}

TEST_F(AppTest, WindowsCascadeAndTile) {
    MakeFolderPair();
    const std::string third = MakeFolder(dir + "/third");
    ASSERT_TRUE(Start());
    app->MainFrame()->resize(900, 700);
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, third)), nullptr);
    Pump();
    QList<QMdiSubWindow*> subs = app->MainFrame()->mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_WINDOW_TILE_HORZ));
    EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
    SaveShot(app->MainFrame(), "main-tiled");
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_WINDOW_CASCADE));
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());
    EXPECT_TRUE(subs[0]->geometry().intersects(subs[1]->geometry()));
    subs[0]->showMinimized();
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_WINDOW_ARRANGE));
    EXPECT_EQ(subs[0]->geometry().bottom(), app->MainFrame()->mdiArea()->viewport()->height() - 1);
}

} // namespace
} // namespace vel::test

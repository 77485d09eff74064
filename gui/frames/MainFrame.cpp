#include "gui/frames/MainFrame.h"

#include "core/settings/ProfileStore.h"
#include "core/settings/Settings.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/frames/MainMenus.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/MdiPlacement.h"
#include "gui/framework/QtText.h"
#include "gui/framework/WindowListMenu.h"
#include "gui/res/AppIcons.h"
#include "gui/res/Resource.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace vel {

StoredPlacement ReadPlacement(ProfileStore& store, const QList<QRect>& screens) {
    StoredPlacement p;
    int x = store.GetProfileInt("Pos", "x", -1);
    int y = store.GetProfileInt("Pos", "y", -1);
    int w = store.GetProfileInt("Pos", "w", -1);
    int h = store.GetProfileInt("Pos", "h", -1);
    p.showcmd = store.GetProfileInt("Pos", "showcmd", -1);
    if (x == -1 || y == -1 || w == -1 || h == -1)
        return p;
    // A rectangle without size, or one no screen shows, would leave a window that
    // cannot be reached: the default placement is kept instead.
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000)
        return p;
    QRect r(x, y, w, h);
    for (const QRect& screen : screens)
        if (screen.intersected(r).width() >= 40 && screen.intersected(r).height() >= 20) {
            p.valid = true;
            p.normal = r;
        }
    return p;
}

namespace {
const std::map<int, const char*>& Prompts() {
    static const std::map<int, const char*> prompts{
        {ID_COMPARE_FILES, "Compare Files"},
        {ID_COMPARE_FOLDERS, "Compare Folders"},
        {ID_SET_OPTION, "Option"},
        {ID_APP_ABOUT, "About Version Infomation"},
        {ID_FILE_PRINT_SETUP, "Printer/Change Setup"},
        {ID_WINDOW_TABBED, "Show the comparison windows as tabs"},
        {ID_APP_EXIT, "Exit Application"},
    };
    return prompts;
}
} // namespace

CMainFrame::CMainFrame(VelSettings& settings, ProfileStore& store)
    : settings_(settings), store_(store) {
    SetAppTitle(QStringLiteral("Vel"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    RegisterFrameCommands();
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    BuildToolbar();
    status_ = new CLegendStatusBar(settings_, this);
    setStatusBar(status_);
    BuildMenus();
    BuildAccelerators();
    SetMenuId(IDR_MAINFRAME);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(DefaultMainPlacement(screen->availableGeometry()));
    else
        resize(800, 600);
    if (settings_.Save == 1)
        RestorePlacement();
    AlwaysOnTop = store_.GetProfileInt("Pos", "AlwaysOnTop", 0) ? 1 : 0;
    ApplyTopmost();
    ApplyTabbedWindows();
    return true;
}

void CMainFrame::RegisterFrameCommands() {
    OnCommand(ID_APP_EXIT, [this] { close(); });
    OnCommand(ID_WINDOW_CASCADE, [this] { CascadeChildren(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { mdiArea()->tileSubWindows(); });
    OnCommand(ID_WINDOW_NEXT, [this] { mdiArea()->activateNextSubWindow(); });
    OnCommand(ID_WINDOW_PREV, [this] { mdiArea()->activatePreviousSubWindow(); });
    for (int id : {ID_WINDOW_NEXT, ID_WINDOW_PREV})
        OnUpdate(id, [this](CCmdUI& ui) { ui.Enable(mdiArea()->subWindowList().size() > 1); });
    OnCommand(ID_WINDOW_ARRANGE, [this] {
        // Only the minimised windows are arranged, along the bottom of the area.
        int x = 0;
        const int bottom = mdiArea()->viewport()->height();
        for (QMdiSubWindow* sub : mdiArea()->subWindowList())
            if (sub->isMinimized()) {
                sub->move(x, bottom - sub->height());
                x += sub->width();
            }
    });
    OnCommand(ID_VIEW_TOOLBAR, [this] { toolbar_->setVisible(!toolbar_->isVisible()); });
    OnUpdate(ID_VIEW_TOOLBAR, [this](CCmdUI& ui) { ui.SetCheck(toolbar_->isVisible()); });
    OnCommand(ID_VIEW_STATUS_BAR, [this] { status_->setVisible(!status_->isVisible()); });
    OnUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI& ui) { ui.SetCheck(status_->isVisible()); });
    OnCommand(ID_ALWAYS_ON_TOP, [this] {
        AlwaysOnTop = AlwaysOnTop ? 0 : 1;
        ApplyTopmost();
        store_.WriteProfileInt("Pos", "AlwaysOnTop", AlwaysOnTop);
    });
    OnUpdate(ID_ALWAYS_ON_TOP, [this](CCmdUI& ui) { ui.SetCheck(AlwaysOnTop == 1); });
    OnUpdate(ID_INDICATOR_STATE, [](CCmdUI& ui) { ui.SetText(QString()); });
    OnUpdate(ID_INDICATOR_READ, [](CCmdUI& ui) { ui.SetText(QString()); });
    OnCommand(ID_WINDOW_TABBED, [this] {
        settings_.TabbedWindows = settings_.TabbedWindows ? 0 : 1;
        store_.WriteProfileInt("Option", "TabbedWindows", settings_.TabbedWindows);
        ApplyTabbedWindows();
    });
    OnUpdate(ID_WINDOW_TABBED, [this](CCmdUI& ui) { ui.SetCheck(settings_.TabbedWindows == 1); });
    // Tabs have no places to cascade, tile or arrange.
    for (int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
        OnUpdate(id, [this](CCmdUI& ui) { ui.Enable(settings_.TabbedWindows != 1); });
}

void CMainFrame::ApplyTabbedWindows() {
    QMdiArea* area = mdiArea();
    if (settings_.TabbedWindows == 1) {
        area->setViewMode(QMdiArea::TabbedView);
        area->setTabsClosable(true);
        area->setTabsMovable(true);
        area->setDocumentMode(true);
    } else if (area->viewMode() != QMdiArea::SubWindowView) {
        // Back from tabs, the windows are shown as a new one would be (once the area has
        // given them their window frames back).
        area->setViewMode(QMdiArea::SubWindowView);
        QTimer::singleShot(0, area, [area] {
            for (QMdiSubWindow* sub : area->subWindowList())
                if (auto* frame = qobject_cast<CMDIChildWnd*>(sub->widget());
                    frame && frame->OpensMaximised())
                    sub->showMaximized();
        });
    }
}

void CMainFrame::BuildToolbar() {
    toolbar_ = addToolBar(VelTr("ToolBar"));
    toolbar_->setObjectName(QStringLiteral("toolbar128"));
    toolbar_->setIconSize(QSize(16, 16));
    for (const ToolButtonSpec& b : ToolbarSpec()) {
        if (!b.id) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* a = MakeCommandAction(b.id, VelTr(b.tip), toolbar_);
        a->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(b.icon))));
        a->setToolTip(VelTr(b.tip));
        a->setStatusTip(VelTr(b.tip));
        toolbar_->addAction(a);
        toolbarActions_.push_back(a);
    }
}

void CMainFrame::BuildMenus() {
    for (int id : {IDR_MAINFRAME, IDR_FILETYPE, IDR_DIRTYPE}) {
        QList<QMenu*> list;
        for (const PopupSpec& popup : MenuSpec(id)) {
            auto* menu = new QMenu(VelTr(popup.title), this);
            menu->setObjectName(QString::fromLatin1(popup.title).remove(QLatin1Char('&')));
            for (const MenuItemSpec& item : popup.items) {
                if (!item.id) {
                    menu->addSeparator();
                    continue;
                }
                if (!item.items.empty()) {
                    QMenu* subMenu = menu->addMenu(VelTr(item.text));
                    subMenu->setObjectName(QStringLiteral("menu%1").arg(item.id));
                    for (const MenuItemSpec& subItem : item.items)
                        subMenu->addAction(
                            MakeCommandAction(subItem.id, VelTr(subItem.text), subMenu));
                    connect(subMenu, &QMenu::aboutToShow, this,
                            [this, subMenu] { UpdateMenu(subMenu); });
                    continue;
                }
                QAction* a = MakeCommandAction(item.id, VelTr(item.text), menu);
                auto prompt = Prompts().find(item.id);
                if (prompt != Prompts().end())
                    a->setStatusTip(VelTr(prompt->second));
                menu->addAction(a);
            }
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
            if (menu->objectName() == QLatin1String("Window"))
                connect(menu, &QMenu::aboutToShow, this,
                        [this, menu] { FillWindowListMenu(menu, mdiArea()); });
            list.push_back(menu);
        }
        menus_[id] = list;
    }
}

void CMainFrame::BuildAccelerators() {
    for (const AccelSpec& accel : AcceleratorTable()) {
        QAction* a = MakeCommandAction(accel.id, QString(), this);
        a->setShortcut(accel.key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

void CMainFrame::SetMenuId(int id) {
    if (id == menuId_)
        return;
    menuId_ = id;
    menuBar()->clear();
    for (QMenu* menu : menus_[id])
        menuBar()->addMenu(menu);
}

QList<QMenu*> CMainFrame::CurrentMenus() const {
    auto it = menus_.find(menuId_);
    return it == menus_.end() ? QList<QMenu*>() : it->second;
}

QMenu* CMainFrame::FindMenu(const QString& englishTitle) const {
    for (QMenu* menu : CurrentMenus())
        if (menu->objectName() == englishTitle)
            return menu;
    return nullptr;
}

void CMainFrame::OnActiveChildChanged() {
    CMDIChildWnd* active = MDIGetActive();
    int id = active && menuIdOf ? menuIdOf(active) : IDR_MAINFRAME;
    SetMenuId(id);
    UpdateStatePane();
    ShowActiveChildMessage(active);
}

static QString ChildMessage(CMDIChildWnd* child) {
    auto* doc = child ? dynamic_cast<CComVelDoc*>(child->GetActiveDocument()) : nullptr;
    return doc ? doc->StatusMessage() : QString();
}

// A comparison's message (merging off, the binary hint) is about that comparison: it
// gives way to the next active window's message, or goes when that one has none. A
// text shown by anything else stays unless the new window has a message of its own.
void CMainFrame::ShowActiveChildMessage(CMDIChildWnd* active) {
    if (!status_ || active == messageChild_)
        return;
    const QString before = ChildMessage(messageChild_);
    messageChild_ = active;
    const QString now = ChildMessage(active);
    if (!now.isEmpty())
        status_->SetPaneText(0, now);
    else if (!before.isEmpty() && status_->GetPaneText(0) == before)
        status_->SetPaneText(0, QString());
}

void CMainFrame::OnIdleUpdateCmdUI() {
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    UpdateStatePane();
}

void CMainFrame::UpdateStatePane() {
    if (!status_)
        return;
    CCmdUI ui(ID_INDICATOR_STATE);
    RouteUpdate(GetCommandChain(), ui);
    if (ui.hasText)
        status_->SetPaneText(6, ui.text);
    CCmdUI read(ID_INDICATOR_READ);
    RouteUpdate(GetCommandChain(), read);
    if (read.hasText)
        status_->SetReadText(read.text);
}

void CMainFrame::RestorePlacement() {
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.push_back(s->availableGeometry());
    StoredPlacement p = ReadPlacement(store_, screens);
    if (p.valid)
        setGeometry(p.normal);
}

void CMainFrame::ApplyTopmost() {
    bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, AlwaysOnTop == 1);
    if (visible)
        show();
}

void CMainFrame::SavePlacement() {
    if (placementSaved_)
        return;
    placementSaved_ = true;
    if (settings_.Save != 1)
        return;
    QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (!r.isValid())
        r = geometry();
    store_.WriteProfileInt("Pos", "x", r.x());
    store_.WriteProfileInt("Pos", "y", r.y());
    store_.WriteProfileInt("Pos", "w", r.width());
    store_.WriteProfileInt("Pos", "h", r.height());
    store_.WriteProfileInt("Pos", "showcmd", isMinimized() ? 2 : isMaximized() ? 3 : -1);
}

void CMainFrame::OnSysColorChange() {
    for (CMDIChildWnd* frame : ChildFrames()) {
        if (auto* doc = dynamic_cast<CComVelDoc*>(frame->GetActiveDocument()))
            doc->RedrawForNewSettings();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (mayClose && !mayClose()) {
        event->ignore();
        return;
    }
    if (onClosing)
        onClosing();
    SavePlacement();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile());
    if (onDropFiles && onDropFiles(paths))
        event->acceptProposedAction();
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        OnSysColorChange();
    CMDIFrameWnd::changeEvent(event);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    CMDIFrameWnd::resizeEvent(event);
    if (status_)
        status_->update();
}

} // namespace vel

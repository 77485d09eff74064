#include "gui/framework/MainFrameBase.h"

#include "gui/framework/ChildFrame.h"
#include "gui/framework/Document.h"
#include "gui/framework/MdiPlacement.h"
#include "gui/framework/QtText.h"
#include "gui/framework/View.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace vel {

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow*) { OnChildrenChanged(); });
}

CMDIFrameWnd::~CMDIFrameWnd() {
    destroying_ = true;
}

// The active child changed, or one went: the frame's title, the command states and
// the listeners follow. Nothing while the frame itself goes.
void CMDIFrameWnd::OnChildrenChanged() {
    if (destroying_)
        return;
    OnActiveChildChanged();
    OnUpdateFrameTitle();
    OnIdleUpdateCmdUI();
    emit activeChildChanged();
}

QMdiSubWindow* CMDIFrameWnd::AddChildFrame(CMDIChildWnd* frame) {
    QMdiSubWindow* sub = mdiArea_->addSubWindow(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Each window's system menu gives its Close the keys Ctrl+F4 and Ctrl+W; with two
    // windows open the keys were ambiguous and closed nothing. The frame's accelerators
    // close the active window in their place.
    if (QMenu* system = sub->systemMenu())
        for (QAction* action : system->actions())
            action->setShortcuts({});
    // Shown by the initial update, once the document has opened.
    sub->hide();
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this] { OnUpdateFrameTitle(); });
    connect(sub, &QObject::destroyed, this, [this] { OnChildrenChanged(); });
    return sub;
}

int CMDIFrameWnd::CascadeStep(QMdiSubWindow* sub) const {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    const int h = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    return h > 0 ? h : 24;
}

void CMDIFrameWnd::PlaceNewChild(QMdiSubWindow* sub) {
    const QSize area = mdiArea_->viewport()->size();
    const int step = CascadeStep(sub);
    // A new window keeps its size: one larger than the area starts at the top left.
    const int index = FittingCascadeIndex(nextCascadeIndex_, sub->size(), area, step);
    sub->move(index * step, index * step);
    nextCascadeIndex_ = index + 1;
}

void CMDIFrameWnd::CascadeChildren() {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    const QSize area = mdiArea_->viewport()->size();
    int index = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        auto* frame = qobject_cast<CMDIChildWnd*>(sub->widget());
        if (!frame || frame->IsClosing())
            continue;
        if (sub->isMinimized() || sub->isMaximized())
            sub->showNormal();
        QSize wanted = frame->InitialSize();
        if (!wanted.isValid())
            wanted = sub->size();
        const int step = CascadeStep(sub);
        index = FittingCascadeIndex(index, wanted, area, step);
        const QRect r = CascadeRect(index, wanted, area, step);
        if (!r.isEmpty())
            sub->setGeometry(r);
        sub->raise();
        ++index;
    }
    nextCascadeIndex_ = index;
    if (active)
        mdiArea_->setActiveSubWindow(active);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    if (!sub)
        sub = mdiArea_->currentSubWindow();
    auto* frame = sub ? qobject_cast<CMDIChildWnd*>(sub->widget()) : nullptr;
    return frame && !frame->IsClosing() ? frame : nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildFrames() const {
    std::vector<CMDIChildWnd*> frames;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(sub->widget()))
            if (!frame->IsClosing())
                frames.push_back(frame);
    return frames;
}

CommandChain CMDIFrameWnd::GetCommandChain() const {
    CommandChain chain;
    if (CMDIChildWnd* frame = MDIGetActive()) {
        chain.push_back(frame->GetActiveView());
        chain.push_back(frame->GetActiveDocument());
        chain.push_back(frame);
    }
    chain.push_back(const_cast<CMDIFrameWnd*>(this));
    chain.push_back(app_);
    return chain;
}

bool CMDIFrameWnd::ExecuteCommand(int id) {
    CommandChain chain = GetCommandChain();
    CCmdUI ui(id);
    RouteUpdate(chain, ui);
    if (!ui.enabled)
        return false;
    bool ran = RouteCommand(chain, id);
    OnIdleUpdateCmdUI();
    return ran;
}

void CMDIFrameWnd::UpdateAction(QAction* action) {
    int id = CommandId(action);
    if (id <= 0)
        return;
    CCmdUI ui(id);
    ui.action = action;
    RouteUpdate(GetCommandChain(), ui);
    action->setEnabled(ui.enabled);
    if (action->isCheckable() || ui.checked) {
        action->setCheckable(true);
        action->setChecked(ui.checked);
    }
    if (ui.hasText)
        action->setText(ui.text);
}

void CMDIFrameWnd::UpdateMenu(QMenu* menu) {
    // An update handler may replace items of the menu (the recent list does).
    QList<QPointer<QAction>> actions;
    for (QAction* action : menu->actions())
        actions.push_back(action);
    for (const QPointer<QAction>& action : actions)
        if (action)
            UpdateAction(action);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() {
    for (QAction* action : toolbarActions_)
        UpdateAction(action);
}

QAction* CMDIFrameWnd::MakeCommandAction(int id, const QString& text, QObject* owner) {
    auto* action = new QAction(text, owner);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    return action;
}

void CMDIFrameWnd::SetAppTitle(const QString& title) {
    appTitle_ = title;
    OnUpdateFrameTitle();
}

void CMDIFrameWnd::OnUpdateFrameTitle() {
    CMDIChildWnd* frame = MDIGetActive();
    CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
    // A maximised child adds " - [its title]" to the application's name itself.
    const bool maximised = frame && frame->SubWindow() && frame->SubWindow()->isMaximized();
    if (doc && !doc->GetTitle().empty() && !maximised)
        setWindowTitle(appTitle_ + QStringLiteral(" - ") + frame->windowTitle());
    else
        setWindowTitle(appTitle_);
}

int CMDIFrameWnd::CommandId(const QAction* action) {
    bool ok = false;
    int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

} // namespace vel

#pragma once
// The MDI main window of the framework: the MDI area with real sub-windows, the
// command actions (menus, toolbar and accelerators carry the command id), the command
// route (active view, its document, the child frame, this frame, the application)
// and the update handlers run before a menu or the toolbar shows.

#include "gui/framework/CmdTarget.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace vel {

class CMDIChildWnd;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    QMdiSubWindow* AddChildFrame(CMDIChildWnd* frame);
    // Puts a new child window, before it first shows, at the next cascade place that
    // keeps it wholly inside the area (the top left again when none does); it keeps
    // its size.
    void PlaceNewChild(QMdiSubWindow* sub);
    // Cascade: every child window restored to the size a new one gets (as much of it
    // as the area allows), each one title height below and right of the previous,
    // the active one on top.
    void CascadeChildren();
    CMDIChildWnd* MDIGetActive() const;
    std::vector<CMDIChildWnd*> ChildFrames() const;

    // The last stop of the command route.
    void SetAppTarget(CCmdTarget* app) { app_ = app; }
    CommandChain GetCommandChain() const;
    // Routes a command after its update handler allowed it; false when nothing ran.
    bool ExecuteCommand(int id);
    // Runs the update handlers for every command action of the menu, the toolbar and
    // the accelerator table.
    void UpdateMenu(QMenu* menu);
    virtual void OnIdleUpdateCmdUI();
    void UpdateAction(QAction* action);

    // The window title: the application's name, and " - " with the title of the
    // active document when there is one.
    void SetAppTitle(const QString& title);
    virtual void OnUpdateFrameTitle();

    // An action that routes command `id` when triggered (the id is its data).
    QAction* MakeCommandAction(int id, const QString& text, QObject* owner);
    static int CommandId(const QAction* action);

signals:
    void activeChildChanged();

protected:
    // Called when the active sub-window changed (also to none).
    virtual void OnActiveChildChanged() {}
    std::vector<QAction*> toolbarActions_;

private:
    void OnChildrenChanged();
    // One title bar's height: the step of the cascade.
    int CascadeStep(QMdiSubWindow* sub) const;

    QMdiArea* mdiArea_;
    int nextCascadeIndex_ = 0;
    QString appTitle_;
    CCmdTarget* app_ = nullptr;
    // Set while the window goes: its sub-windows then report nothing.
    bool destroying_ = false;
};

} // namespace vel

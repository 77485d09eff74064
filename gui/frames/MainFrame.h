#pragma once
// The main window: the MDI frame with the toolbar, the legend status bar, the menus of
// the active comparison's kind and the accelerators; its placement and always-on-top
// state are kept in the store's Pos section.

#include "gui/framework/MainFrameBase.h"

#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>
#include <map>

class QMenu;
class QToolBar;

namespace vel {

class CLegendStatusBar;
class ProfileStore;
struct VelSettings;

// Where the main window goes at start: the stored normal rectangle when it is usable,
// else none (the default placement). Usable: positive sizes and a part on a screen.
struct StoredPlacement {
    bool valid = false;
    QRect normal;
    int showcmd = -1;
};
StoredPlacement ReadPlacement(ProfileStore& store, const QList<QRect>& screens);

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame(VelSettings& settings, ProfileStore& store);
    ~CMainFrame() override;

    // Toolbar, status bar, menus, accelerators, stored placement, always on top.
    bool Create();
    CLegendStatusBar* GetStatusBar() const { return status_; }
    QToolBar* GetToolBar() const { return toolbar_; }
    // The menu resource on show: 128, 129 or 130.
    int CurrentMenuId() const { return menuId_; }
    QList<QMenu*> CurrentMenus() const;
    QMenu* FindMenu(const QString& englishTitle) const;
    int AlwaysOnTop = 0;

    // What a drop of paths on the window does (the application's HandleDroppedFiles).
    std::function<int(const QStringList&)> onDropFiles;
    // Runs before the window closes: the documents are closed there.
    std::function<void()> onClosing;
    // Asked before the window closes: false (a document's Cancel) keeps it open.
    std::function<bool()> mayClose;
    // The menu resource of the active comparison (the application knows the kinds).
    std::function<int(CMDIChildWnd*)> menuIdOf;

    void SavePlacement();
    // The toolbar buttons and the state pane after a change of the active window.
    void OnIdleUpdateCmdUI() override;
    // Hints of a system colour change to every open comparison.
    void OnSysColorChange();

protected:
    void OnActiveChildChanged() override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildAccelerators();
    void RestorePlacement();
    void ApplyTopmost();
    // The MDI area as windows or as tabs, as TabbedWindows says.
    void ApplyTabbedWindows();
    void SetMenuId(int id);
    void RegisterFrameCommands();
    void UpdateStatePane();
    // The message pane follows the active comparison's own message.
    void ShowActiveChildMessage(CMDIChildWnd* active);

    VelSettings& settings_;
    ProfileStore& store_;
    CLegendStatusBar* status_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::map<int, QList<QMenu*>> menus_;
    int menuId_ = 0;
    bool placementSaved_ = false;
    QPointer<CMDIChildWnd> messageChild_;
};

} // namespace vel

#pragma once
// The pop-up menus of the panes, built from a table of their items.

#include "gui/frames/MainMenus.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace vel {

class CView;

// A pane's pop-up menu named `name` over `items` (id 0: a separator; an item with items
// of its own: a submenu named "menu<id>"), in the user's language. Each action holds its
// id as data and is enabled, and checked, as the pane's update handlers say at the time
// the menu is built; choosing one calls `run` with its id.
QMenu* MakePanePopupMenu(CView& pane, QWidget* parent, const QString& name,
                         const std::vector<MenuItemSpec>& items, std::function<void(int)> run);

} // namespace vel

#pragma once
// The list of open child windows at the end of the Window menu, as the framework keeps
// it: "&1 title" to "&9 title" in the order the windows were opened, the active one
// checked, and "&More Windows..." beyond nine, which offers all of them in a list.

class QMdiArea;
class QMenu;
class QString;
class QWidget;

namespace vel {

// Replaces the window entries of `menu` (those of its last fill) by the current ones.
void FillWindowListMenu(QMenu* menu, QMdiArea* area);

// The menu text of the window at `index` (0-based) with `title`: "&" and the number,
// a blank and the title with every "&" doubled.
QString WindowListText(int index, const QString& title);

// "Select Window": every open child window in a list; OK (or Enter, or a double click)
// activates the chosen one.
void RunSelectWindowDialog(QMdiArea* area, QWidget* owner);

} // namespace vel

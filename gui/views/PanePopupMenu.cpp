#include "gui/views/PanePopupMenu.h"

#include "gui/framework/QtText.h"
#include "gui/framework/View.h"

#include <QMenu>

namespace vel {

namespace {

void AddItems(CView& pane, QMenu* menu, const std::vector<MenuItemSpec>& items,
              const std::function<void(int)>& run) {
    for (const MenuItemSpec& item : items) {
        if (!item.id) {
            menu->addSeparator();
            continue;
        }
        if (!item.items.empty()) {
            QMenu* sub = menu->addMenu(VelTr(item.text));
            sub->setObjectName(QStringLiteral("menu%1").arg(item.id));
            AddItems(pane, sub, item.items, run);
            continue;
        }
        QAction* action = menu->addAction(VelTr(item.text));
        action->setData(item.id);
        CCmdUI ui(item.id);
        pane.OnUpdateCmdUI(ui);
        action->setEnabled(ui.enabled);
        if (ui.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, pane.GetWidget(), [run, id] { run(id); });
    }
}

} // namespace

QMenu* MakePanePopupMenu(CView& pane, QWidget* parent, const QString& name,
                         const std::vector<MenuItemSpec>& items, std::function<void(int)> run) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    AddItems(pane, menu, items, run);
    return menu;
}

} // namespace vel

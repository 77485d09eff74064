#include "gui/framework/WindowListMenu.h"

#include "gui/framework/QtText.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace vel {
namespace {

constexpr int kListedWindows = 9;
const char* const kWindowListProperty = "velWindowList";

QList<QMdiSubWindow*> OpenWindows(QMdiArea* area) {
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() || sub->isMinimized())
            open.push_back(sub);
    return open;
}

QAction* AddListAction(QMenu* menu, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setProperty(kWindowListProperty, true);
    return a;
}

} // namespace

QString WindowListText(int index, const QString& title) {
    QString escaped = title;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + escaped;
}

void FillWindowListMenu(QMenu* menu, QMdiArea* area) {
    for (QAction* a : menu->actions())
        if (a->property(kWindowListProperty).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> open = OpenWindows(area);
    if (open.isEmpty())
        return;
    menu->addSeparator()->setProperty(kWindowListProperty, true);
    QMdiSubWindow* active = area->activeSubWindow();
    for (int i = 0; i < open.size() && i < kListedWindows; ++i) {
        QPointer<QMdiSubWindow> sub = open[i];
        QAction* a = AddListAction(menu, WindowListText(i, sub->windowTitle()));
        // Only the active one shows a mark, as the framework's list does.
        a->setCheckable(sub == active);
        a->setChecked(sub == active);
        QObject::connect(a, &QAction::triggered, area, [area, sub] {
            if (sub)
                area->setActiveSubWindow(sub);
        });
    }
    if (open.size() > kListedWindows) {
        QAction* more = AddListAction(menu, VelTr("&More Windows..."));
        QObject::connect(more, &QAction::triggered, area,
                         [area] { RunSelectWindowDialog(area, area->window()); });
    }
}

void RunSelectWindowDialog(QMdiArea* area, QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(VelTr("Select Window"));
    auto* list = new QListWidget(&dialog);
    const QList<QMdiSubWindow*> open = OpenWindows(area);
    for (QMdiSubWindow* sub : open) {
        list->addItem(sub->windowTitle());
        if (sub == area->activeSubWindow())
            list->setCurrentRow(list->count() - 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.setObjectName(QStringLiteral("selectWindow"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int row = list->currentRow();
    if (row >= 0 && row < open.size())
        area->setActiveSubWindow(open[row]);
}

} // namespace vel

#include "gui/views/PaneDrops.h"

#include "gui/documents/ComVelDoc.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/QtText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace vel {

void DropOnPane(QDropEvent* event, CComVelDoc* doc, Side side) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile());
    if (!doc || paths.isEmpty())
        return;
    event->acceptProposedAction();
    if (event->modifiers() & Qt::ShiftModifier) {
        doc->Host().HandleDroppedFiles(paths);
        return;
    }
    const std::string second = paths.size() > 1 ? PathFromQt(paths[1]) : std::string();
    doc->CompareDropped(paths.size() > 1 ? 2 : 1, PathFromQt(paths[0]), second, side);
}

} // namespace vel

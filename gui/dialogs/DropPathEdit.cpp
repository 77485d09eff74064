#include "gui/dialogs/DropPathEdit.h"

#include "gui/dialogs/PathSelection.h"
#include "gui/framework/QtText.h"

#include <QDropEvent>
#include <QMimeData>

namespace vel {

CDropPathEdit::CDropPathEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(true);
}

void CDropPathEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragEnterEvent(event);
}

void CDropPathEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragMoveEvent(event);
}

void CDropPathEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        QLineEdit::dropEvent(event);
        return;
    }
    TakeDrop(event->mimeData());
    event->acceptProposedAction();
}

void CDropPathEdit::TakeDrop(const QMimeData* data) {
    DroppedPaths dropped = QueryDroppedPaths(data);
    if (dropped.count == 1)
        setText(ToQt(dropped.first));
}

} // namespace vel

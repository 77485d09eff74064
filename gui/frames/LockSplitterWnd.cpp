#include "gui/frames/LockSplitterWnd.h"

#include <QMouseEvent>

namespace vel {
namespace {

class LockHandle : public QSplitterHandle {
public:
    LockHandle(Qt::Orientation o, CLockSplitterWnd* parent) : QSplitterHandle(o, parent) {}

protected:
    bool event(QEvent* e) override {
        auto* owner = static_cast<CLockSplitterWnd*>(splitter());
        if (owner->Locked) {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return true;
            default:
                break;
            }
        }
        return QSplitterHandle::event(e);
    }
};

} // namespace

CLockSplitterWnd::CLockSplitterWnd(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {}

void CLockSplitterWnd::SetLocked(int locked) {
    Locked = locked;
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle* h = handle(i))
            h->setCursor(
                locked ? Qt::ArrowCursor
                       : (orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor));
}

QSplitterHandle* CLockSplitterWnd::createHandle() {
    return new LockHandle(orientation(), this);
}

} // namespace vel

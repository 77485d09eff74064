#include "platform/QtPostTarget.h"

#include <QCoreApplication>
#include <QThread>

namespace vel {

QEvent::Type AppMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void QtPostTarget::post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    QCoreApplication::postEvent(receiver_, new AppMessageEvent(message, wParam, lParam));
}

bool StartCompareThread(std::function<void()> body) {
    QThread* thread = QThread::create(std::move(body));
    if (!thread)
        return false;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::NormalPriority);
    // A thread the system refused (pthread_create failed) is neither running nor
    // finished, and no finished signal will come for it.
    if (!thread->isRunning() && !thread->isFinished()) {
        delete thread;
        return false;
    }
    return true;
}

} // namespace vel

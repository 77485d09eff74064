#pragma once
// Posting from the comparison worker to a window: a PostTarget that queues a Qt event
// for a receiver object on the user-interface thread, and the start of the worker at
// idle priority.

#include "platform/CompareState.h"

#include <QEvent>

#include <functional>

class QObject;

namespace vel {

// A posted message as the receiver sees it in QObject::event.
class AppMessageEvent : public QEvent {
public:
    AppMessageEvent(unsigned message, std::intptr_t wParam, std::intptr_t lParam)
        : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam) {}
    static QEvent::Type EventType();

    const unsigned message;
    const std::intptr_t wParam;
    const std::intptr_t lParam;
};

// Safe to post from any thread. The receiver must outlive the target's presence in
// g_hwndProgress (ProgressSlot guarantees nothing is posted once it is cleared; Qt
// drops events of a receiver that is gone).
class QtPostTarget : public PostTarget {
public:
    explicit QtPostTarget(QObject* receiver) : receiver_(receiver) {}
    void post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override;

private:
    QObject* receiver_;
};

// Runs body on a new thread at the platform's idle priority; the thread object goes
// away by itself when the body returns. False when the thread could not be started.
bool StartIdleWorker(std::function<void()> body);

} // namespace vel

#pragma once
// Posting from the comparison worker to a window: a PostTarget that queues a Qt event
// for a receiver object on the user-interface thread, and the start of the worker.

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

// Runs body on a new thread at the program's own (normal) priority; the thread object
// goes away by itself when the body returns. False when the thread could not be started.
// Not idle priority: on Linux that is SCHED_IDLE, which a machine busy on every core
// starves outright (the job and its loading threads, which inherit the policy, then
// ran many times slower than the same job headless), while the user waits for it.
bool StartCompareThread(std::function<void()> body);

} // namespace vel

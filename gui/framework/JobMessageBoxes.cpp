#include "gui/framework/JobMessageBoxes.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QCoreApplication>
#include <QThread>

namespace vel {

void JobMessageBoxes::show(const std::string& text) {
    auto box = [text] { AfxMessageBox(ToQt(text), MB_OK | MB_ICONWARNING); };
    if (QThread::currentThread() == qApp->thread())
        box();
    else
        QMetaObject::invokeMethod(qApp, box, Qt::BlockingQueuedConnection);
}

MessageSink& WindowJobMessages() {
    static JobMessageBoxes boxes;
    return boxes;
}

} // namespace vel

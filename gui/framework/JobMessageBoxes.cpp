#include "gui/framework/JobMessageBoxes.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QCoreApplication>
#include <QThread>

namespace vel {

namespace {

// A job's message in the user's language: the fixed texts have their translations;
// one that carries a path (in the internal code page) is shown as it is.
QString JobMessageText(const std::string& text) {
    const QString translated = QCoreApplication::translate("vel", text.c_str());
    return translated != QString::fromUtf8(text.c_str()) ? translated : ToQt(text);
}

} // namespace

void JobMessageBoxes::show(const std::string& text) {
    auto box = [text] { AfxMessageBox(JobMessageText(text), MB_OK | MB_ICONWARNING); };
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

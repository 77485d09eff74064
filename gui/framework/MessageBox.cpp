#include "gui/framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace vel {
namespace {
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

int ShowBox(const MessageBoxRequest& request, QWidget* owner) {
    const QString& text = request.text;
    const unsigned type = request.type;
    if (MessageBoxHook hook = Hook())
        return hook(request);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
    case MB_ICONWARNING:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        icon = QMessageBox::Warning;
    }
    const unsigned buttons = type & 0x0F;
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == MB_OKCANCEL)
        shown = QMessageBox::Ok | QMessageBox::Cancel;
    else if (buttons == MB_YESNO)
        shown = QMessageBox::Yes | QMessageBox::No;
    else if (buttons == MB_SAVEDISCARDCANCEL)
        shown = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    QMessageBox box(icon, request.caption, text, shown,
                    owner ? owner : QApplication::activeWindow());
    if (buttons == MB_SAVEDISCARDCANCEL)
        box.setDefaultButton(QMessageBox::Save);
    if (!request.detail.isEmpty())
        box.setDetailedText(request.detail);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return IDYES;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

} // namespace

int AfxMessageBox(const QString& text, unsigned type, QWidget* owner, const QString& caption) {
    return ShowBox({text, caption.isEmpty() ? QStringLiteral("Vel") : caption, type, QString()},
                   owner);
}

int AfxMessageBoxWithDetail(const QString& text, const QString& detail, unsigned type,
                            QWidget* owner) {
    return ShowBox({text, QStringLiteral("Vel"), type, detail}, owner);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

} // namespace vel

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
} // namespace

int AfxMessageBox(const QString& text, unsigned type, QWidget* owner, const QString& caption) {
    MessageBoxRequest request{text, caption.isEmpty() ? QStringLiteral("Vel") : caption, type};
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
    bool okCancel = (type & 0x0F) == MB_OKCANCEL;
    QMessageBox box(icon, request.caption, text,
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    owner ? owner : QApplication::activeWindow());
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

} // namespace vel

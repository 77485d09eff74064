#pragma once
// Every message box of the program goes through AfxMessageBox, so that one hook can
// see (and answer) them: the tests capture the texts, the windows show QMessageBox.

#include <QString>

#include <functional>

class QWidget;

namespace vel {

enum MessageBoxType : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    // Save, Discard and Cancel: IDYES, IDNO, IDCANCEL.
    MB_SAVEDISCARDCANCEL = 0x7,
    MB_ICONWARNING = 0x30,
    MB_ICONQUESTION = 0x20,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned type = MB_OK;
    QString detail; // shown behind the box's "Show Details..." button; empty: none
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Shows a modal box (owner: the given window, else the active one) and returns the
// answer: IDOK or IDCANCEL, IDYES or IDNO for MB_YESNO, IDYES, IDNO or IDCANCEL for
// MB_SAVEDISCARDCANCEL. The caption defaults to the product name "Vel".
int AfxMessageBox(const QString& text, unsigned type = MB_OK, QWidget* owner = nullptr,
                  const QString& caption = QString());
// The same with a detail (the paths and the system's reasons, say) that the box shows
// on request, so that its text stays as it is.
int AfxMessageBoxWithDetail(const QString& text, const QString& detail, unsigned type = MB_OK,
                            QWidget* owner = nullptr);
// Installs a hook that answers instead of a real box (empty: none); returns the old.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

} // namespace vel

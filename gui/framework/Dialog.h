#pragma once
// Modal dialogs with field exchange: DoDataExchange moves the fields into the
// controls when the dialog opens and back when OK is pressed; a failed length check
// shows the framework's prompt, puts the caret into the offending box and keeps the
// dialog open.

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;
class QVBoxLayout;

namespace vel {

class CDataExchange {
public:
    explicit CDataExchange(bool save) : m_bSaveAndValidate(save) {}
    const bool m_bSaveAndValidate;
    bool failed = false;
};

// Exchanges a text field with an edit box that holds at most maxChars characters.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value, int maxChars);
// The prompt of a failed length check.
QString MaxCharsPrompt(int maxChars);
// Exchanges a whole number with an edit box. On saving, a text that is not a number
// shows the framework's prompt, and so does a number outside [minValue, maxValue]
// (the range check); either keeps the dialog open with the caret in the box.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, int& value);
void DDX_TextMinMax(CDataExchange& dx, QLineEdit* edit, std::uint32_t& value,
                    std::uint32_t minValue, std::uint32_t maxValue);
// The prompt of a failed range check.
QString RangePrompt(long long minValue, long long maxValue);
// Lets an edit box take digits only.
void SetDigitsOnly(QLineEdit* edit);

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    // Runs OnInitDialog, then the dialog; QDialog::Accepted or Rejected.
    int DoModal();
    // Load (save false) or read back (save true); false when a check failed.
    bool UpdateData(bool save);

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel() { reject(); }

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;
    // Connects a push button to OnOK (default button) or OnCancel.
    void WireOkCancel(class QPushButton* ok, class QPushButton* cancel);
    // An "OK" (default) and a "Cancel" button one above the other, wired as above.
    QVBoxLayout* OkCancelColumn();
};

} // namespace vel

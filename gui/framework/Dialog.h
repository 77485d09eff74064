#pragma once
// Modal dialogs with field exchange: DoDataExchange moves the fields into the
// controls when the dialog opens and back when OK is pressed; a failed length, number
// or range check shows the framework's prompt, puts the caret into the offending box
// and keeps the dialog open.

#include <QDialog>

#include <climits>
#include <cstdint>
#include <string>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace vel {

class CDataExchange {
public:
    explicit CDataExchange(bool save) : m_bSaveAndValidate(save) {}
    const bool m_bSaveAndValidate;
    bool failed = false;
    QWidget* failedControl = nullptr; // where the caret went
};

// The object name a control carries, its resource number ("c1040"): controls are found
// the way the dialog resources name them.
QString ControlObjectName(int id);

// Ends a read-back at a control: the prompt, then the caret into the control.
void FailExchange(CDataExchange& dx, QWidget* control, const QString& prompt);

// Exchanges a text field with an edit box that holds at most maxChars characters.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value, int maxChars);
// The prompt of a failed length check.
QString MaxCharsPrompt(int maxChars);
// Lets an edit box take digits only.
void SetDigitsOnly(QLineEdit* edit);

// A check box as 0 (clear) or 1 (checked).
void DDX_Check(CDataExchange& dx, QAbstractButton* box, int& value);
// A list as the selected index, -1 for none.
void DDX_CBIndex(CDataExchange& dx, QComboBox* list, int& value);

// A number in an edit box: signed, or unsigned (no sign; shown as the 32-bit unsigned
// value the field holds). Reading back refuses a text that is not such a number, with
// blanks around it allowed, or one outside min..max (the range check; digits too
// many for any number are outside every range); either keeps the dialog open with
// the caret in the box.
enum class NumberKind { Signed, Unsigned };
void DDX_Number(CDataExchange& dx, QLineEdit* edit, int& value, NumberKind kind,
                long long min = INT_MIN, long long max = INT_MAX);
void DDX_Number(CDataExchange& dx, QLineEdit* edit, std::uint32_t& value, long long min = 0,
                long long max = UINT32_MAX);
// The number a text holds, by the rule of DDX_Number; false when it holds none.
bool ParseDialogNumber(const QString& text, NumberKind kind, long long& out);
QString NumberPrompt(NumberKind kind);
QString RangePrompt(long long min, long long max);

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
    // "OK" and "Cancel" at the right of a row, wired as above.
    QHBoxLayout* MakeOkCancelRow();
    // The layout of an editor of a list: `body` beside the column of `buttons`, the two
    // taking the dialog's room, and below them `note`, how the list is read.
    void LayOutEditor(QLayout* body, QVBoxLayout* buttons, const QString& note);
};

} // namespace vel

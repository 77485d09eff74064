#pragma once
// "Editor of Ext. Filter (Temp.)": the extension filter lists as lines of a text, one
// list per line.

#include "gui/framework/Dialog.h"

#include <string>
#include <vector>

class QPlainTextEdit;

namespace vel {

class CExtFilterEditDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 32;
    static constexpr int kMaxLineChars = 258;
    explicit CExtFilterEditDlg(QWidget* parent = nullptr);

    // In: the text shown (internal code page, lines ended by CR LF). Out on OK: the
    // lines read back, from the first up to the first empty one, each at most
    // kMaxLineChars characters, at most MaxLines of them.
    std::string FilterText;
    std::vector<std::string> FilterLines;
    int MaxLines = kMaxLines;

    bool OnInitDialog() override;
    void OnOK() override;
    QPlainTextEdit* TextBox() const { return edit_; }

    // The lines of a text by the rule above.
    static std::vector<std::string> ReadLines(const QString& text, int maxLines);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QPlainTextEdit* edit_;
};

} // namespace vel

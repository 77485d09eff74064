#pragma once
// "Find": a text to look for in the lines of both sides, and whether letter case counts.

#include "gui/framework/Dialog.h"

#include <string>

class QCheckBox;
class QLineEdit;

namespace vel {

class CFindDlg : public CDialog {
    Q_OBJECT
public:
    explicit CFindDlg(QWidget* parent = nullptr);

    std::string What; // in the internal code page; never empty after OK
    int MatchCase = 0;

    bool OnInitDialog() override;
    QLineEdit* TextBox() const { return edit_; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QLineEdit* edit_;
    QCheckBox* matchCase_;
};

} // namespace vel

#pragma once
// "Compare the Lines": a line number of each file; the caret starts in the box of the
// file the request did not come from.

#include "gui/framework/Dialog.h"

class QLineEdit;

namespace vel {

class CLinePairDlg : public CDialog {
    Q_OBJECT
public:
    explicit CLinePairDlg(QWidget* parent = nullptr);

    int Side = 1; // the side the request came from (1 or 2)
    int LineNo1 = 0;
    int LineNo2 = 0;

    bool OnInitDialog() override;
    QLineEdit* Box(int side) const { return side == 1 ? edit1_ : edit2_; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QLineEdit* edit1_;
    QLineEdit* edit2_;
};

} // namespace vel

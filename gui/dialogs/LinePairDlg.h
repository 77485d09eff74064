#pragma once
// "Compare the Lines": a line number of each file; the caret starts in the box of the
// file the request did not come from.

#include "core/Side.h"
#include "gui/framework/Dialog.h"

class QLineEdit;

namespace vel {

class CLinePairDlg : public CDialog {
    Q_OBJECT
public:
    explicit CLinePairDlg(QWidget* parent = nullptr);

    Side FromSide = Side::Left; // the side the request came from
    PerSide<int> LineNos{};

    bool OnInitDialog() override;
    QLineEdit* Box(Side side) const { return edits_[side]; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    PerSide<QLineEdit*> edits_;
};

} // namespace vel

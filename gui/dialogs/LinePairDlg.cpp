#include "gui/dialogs/LinePairDlg.h"

#include "gui/framework/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vel {

CLinePairDlg::CLinePairDlg(QWidget* parent)
    : CDialog(parent), edits_{{new QLineEdit(this), new QLineEdit(this)}} {
    setWindowTitle(VelTr("Compare the Lines"));
    setObjectName(QStringLiteral("dialog133"));
    edits_[Side::Left]->setObjectName(QStringLiteral("edit1000"));
    edits_[Side::Right]->setObjectName(QStringLiteral("edit1002"));
    auto* grid = new QGridLayout(this);
    const char* const labels[] = {"File&1 : Line : ", "File&2 : Line : "};
    for (Side side : kBothSides) {
        const int row = static_cast<int>(SideIndex(side));
        auto* label = new QLabel(VelTr(labels[row]), this);
        label->setBuddy(Box(side));
        SetDigitsOnly(Box(side));
        Box(side)->setMinimumWidth(120);
        grid->addWidget(label, row, 0);
        grid->addWidget(Box(side), row, 1);
    }
    grid->addLayout(OkCancelColumn(), 0, 2, 2, 1);
}

bool CLinePairDlg::OnInitDialog() {
    if (!CDialog::OnInitDialog())
        return false;
    QLineEdit* other = Box(OtherSide(FromSide));
    other->setFocus();
    other->selectAll();
    return true;
}

void CLinePairDlg::DoDataExchange(CDataExchange& dx) {
    for (Side side : kBothSides)
        DDX_Number(dx, edits_[side], LineNos[side], NumberKind::Signed);
}

} // namespace vel

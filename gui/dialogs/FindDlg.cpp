#include "gui/dialogs/FindDlg.h"

#include "gui/framework/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vel {
namespace {
// Longer than any line a user types to look for; the box refuses more.
constexpr int kFindMaxChars = 1024;
} // namespace

CFindDlg::CFindDlg(QWidget* parent)
    : CDialog(parent), edit_(new QLineEdit(this)),
      matchCase_(new QCheckBox(VelTr("Match &case"), this)) {
    setWindowTitle(VelTr("Find"));
    setObjectName(QStringLiteral("dialogFind"));
    edit_->setMinimumWidth(280);
    auto* label = new QLabel(VelTr("Fi&nd what:"), this);
    label->setBuddy(edit_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(matchCase_, 1, 1);
    grid->addLayout(OkCancelColumn(), 0, 2, 2, 1);
}

bool CFindDlg::OnInitDialog() {
    if (!CDialog::OnInitDialog())
        return false;
    edit_->setFocus();
    edit_->selectAll();
    return true;
}

void CFindDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, edit_, What, kFindMaxChars);
    DDX_Check(dx, matchCase_, MatchCase);
    if (dx.m_bSaveAndValidate && What.empty())
        FailExchange(dx, edit_, VelTr("Type the text to find."));
}

} // namespace vel

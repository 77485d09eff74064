#include "gui/dialogs/JumpLineDlg.h"

#include "gui/framework/QtText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vel {

CJumpLineDlg::CJumpLineDlg(QWidget* parent)
    : CDialog(parent), file1_(new QRadioButton(VelTr("File&1"), this)),
      file2_(new QRadioButton(VelTr("File&2"), this)), edit_(new QLineEdit(this)) {
    setWindowTitle(VelTr("Jump to Line Number"));
    setObjectName(QStringLiteral("dialog136"));
    file1_->setObjectName(QStringLiteral("radio1055"));
    file2_->setObjectName(QStringLiteral("radio1056"));
    edit_->setObjectName(QStringLiteral("edit1054"));
    auto* group = new QButtonGroup(this);
    group->addButton(file1_, 0);
    group->addButton(file2_, 1);
    SetDigitsOnly(edit_);
    edit_->setMinimumWidth(120);
    auto* label = new QLabel(VelTr("&Line Number : "), this);
    label->setBuddy(edit_);
    auto* files = new QHBoxLayout;
    files->addWidget(file1_);
    files->addWidget(file2_);
    files->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addLayout(files, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(edit_, 1, 1);
    grid->addLayout(OkCancelColumn(), 0, 2, 2, 1);
}

bool CJumpLineDlg::OnInitDialog() {
    if (!CDialog::OnInitDialog())
        return false;
    edit_->setFocus();
    edit_->selectAll();
    return true;
}

void CJumpLineDlg::DoDataExchange(CDataExchange& dx) {
    if (dx.m_bSaveAndValidate)
        File = file1_->isChecked() ? 0 : file2_->isChecked() ? 1 : -1;
    else
        FileButton(File == 1 ? 1 : 0)->setChecked(File == 0 || File == 1);
    DDX_Number(dx, edit_, LineNo, 1, 4294967295u);
}

} // namespace vel

#include "gui/dialogs/ComparePathsDlg.h"

#include "core/paths/PathHelpers.h"
#include "gui/dialogs/DropPathEdit.h"
#include "gui/dialogs/PathSelection.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vel {

CComparePathsDlg::CComparePathsDlg(QWidget* parent)
    : CDialog(parent), edit1_(new CDropPathEdit(this)), edit2_(new CDropPathEdit(this)) {
    setWindowTitle(VelTr("Set Compared Paths"));
    setObjectName(QStringLiteral("dialog130"));
    auto* grid = new QGridLayout(this);
    auto* ref1 = new QPushButton(VelTr("Ref..."), this);
    auto* ref2 = new QPushButton(VelTr("Ref..."), this);
    auto* label1 = new QLabel(VelTr("Path&1 : "), this);
    auto* label2 = new QLabel(VelTr("Path&2 : "), this);
    label1->setBuddy(edit1_);
    label2->setBuddy(edit2_);
    edit1_->setMinimumWidth(360);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(edit1_, 0, 1);
    grid->addWidget(ref1, 0, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(edit2_, 1, 1);
    grid->addWidget(ref2, 1, 2);
    grid->addLayout(MakeOkCancelRow(), 2, 0, 1, 3);
    connect(ref1, &QPushButton::clicked, this, [this] { OnBrowse(1); });
    connect(ref2, &QPushButton::clicked, this, [this] { OnBrowse(2); });
}

void CComparePathsDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, edit1_, Path1, kMaxPath);
    DDX_Text(dx, edit2_, Path2, kMaxPath);
}

bool CComparePathsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Box(FocusSecond == 1 ? 2 : 1)->setFocus();
    if (BrowseStart.empty()) {
        const std::string& from = FocusSecond == 1 ? Path1 : Path2;
        BrowseStart = from.empty() ? std::string() : GetParentFolder(from);
    }
    return true;
}

void CComparePathsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    for (int box : {1, 2}) {
        if ((box == 1 ? Path1 : Path2).empty()) {
            AfxMessageBox(VelTr("Input Path"), MB_OK | MB_ICONWARNING, this);
            Box(box)->setFocus();
            return;
        }
    }
    // The file status query answers for files and folders alike, so both modes take
    // any existing item here; the pairing refuses a file paired with a folder later.
    const bool ok1 = PathExists(Path1);
    const bool ok2 = PathExists(Path2);
    if (ok1 && ok2) {
        accept();
        return;
    }
    AfxMessageBox(FileMode == 1 ? VelTr("Invalidate File Name")
                                : VelTr("Invalidate Directory Name"),
                  MB_OK | MB_ICONWARNING, this);
    Box(ok1 ? 2 : 1)->setFocus();
}

void CComparePathsDlg::OnBrowse(int box) {
    std::string chosen;
    if (FileMode == 1) {
        QString file = QFileDialog::getOpenFileName(this, QString(), ToQt(BrowseStart));
        if (file.isEmpty())
            return;
        chosen = FromQt(file);
    } else if (!BrowseForFolder(this, 260, BrowseStart, QString(), chosen)) {
        return;
    }
    Box(box)->setText(ToQt(chosen));
}

} // namespace vel

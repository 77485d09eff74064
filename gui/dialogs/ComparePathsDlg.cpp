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
    : CDialog(parent), edits_{{new CDropPathEdit(this), new CDropPathEdit(this)}} {
    setWindowTitle(VelTr("Set Compared Paths"));
    setObjectName(QStringLiteral("dialog130"));
    auto* grid = new QGridLayout(this);
    const PerSide<const char*> labels{{"Path&1 : ", "Path&2 : "}};
    edits_[Side::Left]->setMinimumWidth(360);
    for (Side side : kBothSides) {
        const int row = static_cast<int>(SideIndex(side));
        auto* label = new QLabel(VelTr(labels[side]), this);
        auto* ref = new QPushButton(VelTr("Ref..."), this);
        label->setBuddy(edits_[side]);
        grid->addWidget(label, row, 0);
        grid->addWidget(edits_[side], row, 1);
        grid->addWidget(ref, row, 2);
        connect(ref, &QPushButton::clicked, this, [this, side] { OnBrowse(side); });
    }
    grid->addLayout(MakeOkCancelRow(), 2, 0, 1, 3);
}

void CComparePathsDlg::DoDataExchange(CDataExchange& dx) {
    for (Side side : kBothSides)
        DDX_Text(dx, edits_[side], Paths[side], kMaxPath);
}

bool CComparePathsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Box(FocusSecond == 1 ? Side::Right : Side::Left)->setFocus();
    if (BrowseStart.empty()) {
        const std::string& from = Paths[FocusSecond == 1 ? Side::Left : Side::Right];
        BrowseStart = from.empty() ? std::string() : GetParentFolder(from);
    }
    return true;
}

void CComparePathsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    for (Side box : kBothSides) {
        if (Paths[box].empty()) {
            AfxMessageBox(VelTr("Input Path"), MB_OK | MB_ICONWARNING, this);
            Box(box)->setFocus();
            return;
        }
    }
    // The file status query answers for files and folders alike, so both modes take
    // any existing item here; the pairing refuses a file paired with a folder later.
    const bool ok1 = PathExists(Paths[Side::Left]);
    const bool ok2 = PathExists(Paths[Side::Right]);
    if (ok1 && ok2) {
        accept();
        return;
    }
    AfxMessageBox(FileMode == 1 ? VelTr("Invalidate File Name")
                                : VelTr("Invalidate Directory Name"),
                  MB_OK | MB_ICONWARNING, this);
    Box(ok1 ? Side::Right : Side::Left)->setFocus();
}

void CComparePathsDlg::OnBrowse(Side box) {
    std::string chosen;
    if (FileMode == 1) {
        QFileDialog dialog(this, QString(), ToQt(BrowseStart));
        dialog.setFileMode(QFileDialog::ExistingFile);
        SizeFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
            dialog.selectedFiles().front().isEmpty())
            return;
        chosen = FromQt(dialog.selectedFiles().front());
    } else if (!BrowseForFolder(this, 260, BrowseStart, QString(), chosen)) {
        return;
    }
    Box(box)->setText(ToQt(chosen));
}

} // namespace vel

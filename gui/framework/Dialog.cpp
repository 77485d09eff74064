#include "gui/framework/Dialog.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QLineEdit>
#include <QPushButton>

namespace vel {

QString MaxCharsPrompt(int maxChars) {
    return VelTr("Enter no more than %1 characters.").arg(maxChars);
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value, int maxChars) {
    if (dx.failed)
        return;
    if (!dx.m_bSaveAndValidate) {
        edit->setMaxLength(maxChars);
        edit->setText(ToQt(value));
        return;
    }
    const QString text = edit->text();
    if (text.size() > maxChars) {
        AfxMessageBox(MaxCharsPrompt(maxChars), MB_OK | MB_ICONWARNING, edit->window());
        edit->setFocus();
        edit->selectAll();
        dx.failed = true;
        return;
    }
    value = FromQt(text);
}

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

int CDialog::DoModal() {
    if (!OnInitDialog())
        return Rejected;
    return exec();
}

bool CDialog::UpdateData(bool save) {
    CDataExchange dx(save);
    DoDataExchange(dx);
    return !dx.failed;
}

bool CDialog::OnInitDialog() {
    return UpdateData(false);
}

void CDialog::OnOK() {
    if (UpdateData(true))
        accept();
}

void CDialog::WireOkCancel(QPushButton* ok, QPushButton* cancel) {
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

} // namespace vel

#include "gui/framework/Dialog.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <climits>

namespace vel {

QString ControlObjectName(int id) {
    return QStringLiteral("c%1").arg(id);
}

QString MaxCharsPrompt(int maxChars) {
    return VelTr("Enter no more than %1 characters.").arg(maxChars);
}

void FailExchange(CDataExchange& dx, QWidget* control, const QString& prompt) {
    AfxMessageBox(prompt, MB_OK | MB_ICONWARNING, control->window());
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    dx.failed = true;
    dx.failedControl = control;
}

QString NumberPrompt(NumberKind kind) {
    return kind == NumberKind::Signed ? VelTr("Please enter an integer.")
                                      : VelTr("Please enter a positive integer.");
}

QString RangePrompt(long long min, long long max) {
    return VelTr("Please enter an integer between %1 and %2.").arg(min).arg(max);
}

void DDX_Check(CDataExchange& dx, QAbstractButton* box, int& value) {
    if (dx.failed)
        return;
    if (dx.m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DDX_CBIndex(CDataExchange& dx, QComboBox* list, int& value) {
    if (dx.failed)
        return;
    if (dx.m_bSaveAndValidate)
        value = list->currentIndex();
    else
        list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

bool ParseDialogNumber(const QString& text, NumberKind kind, long long& out) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (kind == NumberKind::Signed && i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    if (i == t.size())
        return false;
    const long long limit =
        kind == NumberKind::Signed ? (negative ? 2147483648LL : INT_MAX) : 4294967295LL;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i].unicode() - '0');
        if (v > limit)
            return false;
    }
    out = negative ? -v : v;
    return true;
}

void DDX_Number(CDataExchange& dx, QLineEdit* edit, int& value, NumberKind kind, long long min,
                long long max) {
    if (dx.failed)
        return;
    if (!dx.m_bSaveAndValidate) {
        edit->setText(kind == NumberKind::Signed ? QString::number(value)
                                                 : QString::number(static_cast<unsigned>(value)));
        return;
    }
    long long v = 0;
    if (!ParseDialogNumber(edit->text(), kind, v)) {
        // Digits too many for the kind are outside the range too: where the field has
        // a range of its own, that is the clearer prompt.
        static const QRegularExpression signedDigits(QStringLiteral("^[+-]?[0-9]+$"));
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        const bool ranged = kind == NumberKind::Signed ? (min > INT_MIN || max < INT_MAX)
                                                       : (min > 0 || max < UINT32_MAX);
        const bool overflow = (kind == NumberKind::Signed ? signedDigits : digits)
                                  .match(edit->text().trimmed())
                                  .hasMatch();
        return FailExchange(dx, edit,
                            overflow && ranged ? RangePrompt(min, max) : NumberPrompt(kind));
    }
    if (v < min || v > max)
        return FailExchange(dx, edit, RangePrompt(min, max));
    value = static_cast<int>(static_cast<unsigned>(v));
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
    if (text.size() > maxChars)
        return FailExchange(dx, edit, MaxCharsPrompt(maxChars));
    value = FromQt(text);
}

void SetDigitsOnly(QLineEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void DDX_Number(CDataExchange& dx, QLineEdit* edit, std::uint32_t& value, long long min,
                long long max) {
    int held = static_cast<int>(value);
    DDX_Number(dx, edit, held, NumberKind::Unsigned, min, max);
    value = static_cast<std::uint32_t>(held);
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

QVBoxLayout* CDialog::OkCancelColumn() {
    auto* ok = new QPushButton(VelTr("OK"), this);
    auto* cancel = new QPushButton(VelTr("Cancel"), this);
    auto* column = new QVBoxLayout;
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addStretch();
    WireOkCancel(ok, cancel);
    return column;
}

void CDialog::WireOkCancel(QPushButton* ok, QPushButton* cancel) {
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CDialog::LayOutEditor(QLayout* body, QVBoxLayout* buttons, const QString& note) {
    auto* top = new QHBoxLayout;
    top->addLayout(body, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel(note, this));
}

QHBoxLayout* CDialog::MakeOkCancelRow() {
    auto* ok = new QPushButton(VelTr("OK"), this);
    auto* cancel = new QPushButton(VelTr("Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    WireOkCancel(ok, cancel);
    return row;
}

} // namespace vel

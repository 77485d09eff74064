#include "gui/framework/Dialog.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <climits>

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

QString RangePrompt(long long minValue, long long maxValue) {
    return VelTr("Enter an integer between %1 and %2.").arg(minValue).arg(maxValue);
}

void SetDigitsOnly(QLineEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

namespace {

void FailOn(CDataExchange& dx, QLineEdit* edit, const QString& prompt) {
    AfxMessageBox(prompt, MB_OK | MB_ICONWARNING, edit->window());
    edit->setFocus();
    edit->selectAll();
    dx.failed = true;
}

// Reads the number in the box into `value`; false (after the prompt) when the text is
// no number or lies outside the range.
bool SaveNumber(CDataExchange& dx, QLineEdit* edit, long long& value, long long minValue,
                long long maxValue) {
    const QString text = edit->text().trimmed();
    bool isNumber = false;
    value = text.toLongLong(&isNumber);
    // Digits too many for any number are outside every range.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    if (!isNumber && digits.match(text).hasMatch()) {
        FailOn(dx, edit, RangePrompt(minValue, maxValue));
        return false;
    }
    if (!isNumber) {
        FailOn(dx, edit,
               minValue >= 0 ? VelTr("Enter a positive integer.") : VelTr("Enter an integer."));
        return false;
    }
    if (value < minValue || value > maxValue) {
        FailOn(dx, edit, RangePrompt(minValue, maxValue));
        return false;
    }
    return true;
}

template <typename Number>
void ExchangeNumber(CDataExchange& dx, QLineEdit* edit, Number& value, long long minValue,
                    long long maxValue) {
    if (dx.failed)
        return;
    if (!dx.m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    long long number = 0;
    if (SaveNumber(dx, edit, number, minValue, maxValue))
        value = static_cast<Number>(number);
}

} // namespace

void DDX_Text(CDataExchange& dx, QLineEdit* edit, int& value) {
    ExchangeNumber(dx, edit, value, INT_MIN, INT_MAX);
}

void DDX_TextMinMax(CDataExchange& dx, QLineEdit* edit, std::uint32_t& value,
                    std::uint32_t minValue, std::uint32_t maxValue) {
    ExchangeNumber(dx, edit, value, minValue, maxValue);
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

} // namespace vel

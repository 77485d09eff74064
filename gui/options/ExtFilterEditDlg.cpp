#include "gui/options/ExtFilterEditDlg.h"

#include "gui/framework/QtText.h"
#include "gui/res/ControlIds.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vel {

CExtFilterEditDlg::CExtFilterEditDlg(QWidget* parent)
    : CDialog(parent), edit_(new QPlainTextEdit(this)) {
    setWindowTitle(VelTr("Editor of Ext. Filter (Temp.)"));
    setObjectName(QStringLiteral("dialog135"));
    edit_->setObjectName(ControlObjectName(IDC_EXT_FILTER_TEXT));
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setTabChangesFocus(true);
    edit_->setMinimumSize(360, 180);
    auto* ok = new QPushButton(VelTr("OK"), this);
    auto* cancel = new QPushButton(VelTr("Cancel"), this);
    // Return belongs to the edit box: OK is pressed only by its button.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* body = new QVBoxLayout;
    body->addWidget(edit_);
    LayOutEditor(body, buttons,
                 VelTr("One line of the Text means a List of Ext. Filter.\n"
                       "Use semicolon;as a separater(e.g.txt;cpp;h;htm).\n"
                       "The lists of null line are removed."));
    WireOkCancel(ok, cancel);
    ok->setDefault(false);
}

void CExtFilterEditDlg::DoDataExchange(CDataExchange& dx) {
    if (dx.m_bSaveAndValidate)
        FilterText = FromQt(edit_->toPlainText());
    else
        edit_->setPlainText(ToQt(FilterText));
}

bool CExtFilterEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    edit_->setFocus();
    QTextCursor caret = edit_->textCursor();
    caret.movePosition(QTextCursor::End);
    edit_->setTextCursor(caret);
    edit_->ensureCursorVisible();
    return true;
}

void CExtFilterEditDlg::OnOK() {
    if (!UpdateData(true))
        return;
    FilterLines = ReadLines(edit_->toPlainText(), MaxLines);
    accept();
}

std::vector<std::string> CExtFilterEditDlg::ReadLines(const QString& text, int maxLines) {
    std::vector<std::string> lines;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size() && static_cast<int>(lines.size()) < maxLines; ++i) {
        QString line = all[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            break;
        // Cut by whole characters, so that no multibyte character is split.
        const std::u32string chars = line.toStdU32String();
        if (chars.size() > static_cast<std::size_t>(kMaxLineChars))
            line = QString::fromStdU32String(chars.substr(0, kMaxLineChars));
        lines.push_back(FromQt(line));
    }
    return lines;
}

} // namespace vel

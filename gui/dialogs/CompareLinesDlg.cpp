#include "gui/dialogs/CompareLinesDlg.h"

#include "core/text/CodePage.h"
#include "core/text/VisibleText.h"

#include "core/settings/Settings.h"
#include "core/text/LineDiffFlags.h"
#include "gui/dialogs/LineDiffEdit.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/QtText.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vel {
namespace {

// The dialog's font: FixedSys is a raster font of 8 x 15 pixel cells whatever size is
// asked for; where it is missing a monospace family whose wide characters are two
// columns keeps Japanese text on the column grid of the flags.
QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("FixedSys"), QStringLiteral("Noto Sans Mono CJK JP")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(15);
    return font;
}

// A line as the box shows it: one character per column of the flags, so a control
// character (which a text box would drop or take as a line break) shows as U+FFFD,
// and a directional control (which would reorder the line) as the panes' mark.
QString ShownLine(const std::string& text) {
    QString shown = ToQt(text);
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x80 && IsHiddenControl(static_cast<unsigned char>(u))) || IsC1Control(u) ||
            IsLineSeparator(u))
            c = QChar(QChar::ReplacementCharacter);
        else if (IsDirectionalControl(u))
            c = QChar(static_cast<char16_t>(DirectionalMark(u)));
    }
    return shown;
}

} // namespace

CCompareLinesDlg::CCompareLinesDlg(const VelSettings& settings, QWidget* parent)
    : CDialog(parent), settings_(settings), numbers_{{new QLabel(this), new QLabel(this)}},
      edit_(new CLineDiffEdit(this)), byColumns_(new QCheckBox(VelTr("By &columns"), this)) {
    setWindowTitle(VelTr("Compare Lines"));
    setObjectName(QStringLiteral("dialog131"));
    setFont(DialogFont());
    numbers_[Side::Left]->setObjectName(QStringLiteral("static1003"));
    numbers_[Side::Right]->setObjectName(QStringLiteral("static1004"));

    const QFontMetrics fm(font());
    const int lineHeight = fm.lineSpacing();
    const int textTop = edit_->frameWidth() + 1;
    edit_->setFixedHeight(2 * lineHeight + 2 * textTop + 2 +
                          edit_->horizontalScrollBar()->sizeHint().height());
    edit_->setMinimumWidth(74 * fm.horizontalAdvance(QLatin1Char('W')));

    // The labels stand beside the two text rows of the box.
    auto* labels = new QGridLayout;
    labels->setContentsMargins(0, textTop, 0, 0);
    labels->setVerticalSpacing(0);
    const PerSide<const char*> sideNames{{"1:L", "2:R"}};
    for (Side s : kBothSides) {
        const int row = static_cast<int>(SideIndex(s));
        // The same in both languages (the properties dialog translates its own "1:L").
        auto* side = new QLabel(QLatin1String(sideNames[s]), this);
        side->setFixedHeight(lineHeight);
        QLabel* number = numbers_[s];
        number->setFixedHeight(lineHeight);
        number->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000000")));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels->addWidget(side, row, 0);
        labels->addWidget(number, row, 1);
    }
    labels->setRowStretch(2, 1);

    auto* ok = new QPushButton(VelTr("OK"), this);
    ok->setDefault(true);
    ok->setMinimumWidth(24 * fm.horizontalAdvance(QLatin1Char('W')));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    byColumns_->setObjectName(QStringLiteral("check1006"));
    connect(byColumns_, &QCheckBox::toggled, this, [this] { ShowFlags(); });

    auto* grid = new QGridLayout(this);
    grid->addLayout(labels, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(byColumns_, 1, 1, Qt::AlignLeft);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
}

bool CCompareLinesDlg::OnInitDialog() {
    edit_->SetColors({ColorFromRef(settings_.Text), ColorFromRef(settings_.Same),
                      ColorFromRef(settings_.Def1), ColorFromRef(settings_.Def2)});
    byColumns_->setVisible(!Binary);
    ShowFlags();
    if (!CDialog::OnInitDialog())
        return false;
    edit_->SetTabCount(settings_.TabCount);
    edit_->setFocus();
    return true;
}

void CCompareLinesDlg::ShowFlags() {
    const int tabs = settings_.TabCount;
    const std::string& line1 = Lines[Side::Left];
    const std::string& line2 = Lines[Side::Right];
    const int break1 = BreakKinds[Side::Left], break2 = BreakKinds[Side::Right];
    edit_->SetDiff(Binary ? BinaryLineDiffFlags(line1, line2)
                   : byColumns_->isChecked()
                       ? TextLineDiffFlags(line1, line2, break1, break2, tabs)
                       : AlignedLineDiffFlags(line1, line2, Marks, break1, break2, tabs),
                   break1, break2);
}

void CCompareLinesDlg::DoDataExchange(CDataExchange& dx) {
    if (dx.m_bSaveAndValidate)
        return;
    for (Side side : kBothSides)
        numbers_[side]->setText(ToQt(LineNos[side]));
    edit_->SetLines(ShownLine(Lines[Side::Left]), ShownLine(Lines[Side::Right]));
}

} // namespace vel

#include "gui/options/OptPage5.h"

#include "core/settings/Settings.h"
#include "gui/framework/QtText.h"
#include "gui/options/FontGroup.h"
#include "gui/res/ControlIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel {
namespace {

struct MarginBox {
    int id;
    const char* label;
    const char* name;
    int MarginSettings::*field;
};

const MarginBox kMargins[] = {
    {IDC_MARGIN_LEFT, "&Left : ", "Left", &MarginSettings::Left},
    {IDC_MARGIN_RIGHT, "&Right : ", "Right", &MarginSettings::Right},
    {IDC_MARGIN_TOP, "&Top : ", "Top", &MarginSettings::Top},
    {IDC_MARGIN_BOTTOM, "&Bottom : ", "Bottom", &MarginSettings::Bottom},
};

} // namespace

COptPage5::COptPage5(VelSettings& values, QWidget* parent) : COptPage(values, parent) {
    auto* margins = new QGroupBox(VelTr("Margin ( mm )"), this);
    auto* grid = new QGridLayout(margins);
    int i = 0;
    for (const MarginBox& m : kMargins) {
        QLineEdit* edit = Edit(m.id, 50);
        edit->setParent(margins);
        auto* label = new QLabel(VelTr(m.label), margins);
        label->setBuddy(edit);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    QPushButton* init = Button(IDC_INIT_MARGIN, "Initialize Margin");
    init->setParent(margins);
    grid->addWidget(init, 2, 0, 1, 4, Qt::AlignLeft);
    connect(init, &QPushButton::clicked, this, [this] { OnInitializeMargin(); });

    font_ = new CFontGroup("&Font", s_.PrintFont, DefaultSettings().PrintFont, this);
    QCheckBox* onlyDiff =
        Check(IDC_ONLY_DIFF, "put out Only &Differences         (applying to Output File for now)");
    QLineEdit* chars = Edit(IDC_FILE_SAVE_CHARS, 50);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(margins);
    layout->addWidget(font_);
    layout->addWidget(onlyDiff);
    layout->addLayout(Row(
        {Text("Row Bytes of Output File : ", chars), chars, Text("(comparing File)"), nullptr}));
    layout->addStretch();
}

QString COptPage5::Caption() const {
    return VelTr("Print Out/Save");
}

void COptPage5::DoDataExchange(CDataExchange& dx) {
    for (const MarginBox& m : kMargins)
        Number(dx, m.id, s_.PrintMargin.*m.field, NumberKind::Unsigned, "PrintMargin", m.name);
    if (!dx.m_bSaveAndValidate)
        font_->ShowValues();
    DDX_Check(dx, Control<QCheckBox>(IDC_ONLY_DIFF), s_.OnlyDiff);
    Number(dx, IDC_FILE_SAVE_CHARS, s_.FileSaveChars, NumberKind::Unsigned, "Option",
           "FileSaveChars");
}

void COptPage5::OnInitializeMargin() {
    for (const MarginBox& m : kMargins)
        Control<QLineEdit>(m.id)->setText(QStringLiteral("10"));
}

} // namespace vel

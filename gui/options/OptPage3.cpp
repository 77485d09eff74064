#include "gui/options/OptPage3.h"

#include "core/settings/Settings.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/QtText.h"
#include "gui/options/ColorSwatch.h"
#include "gui/options/FontGroup.h"
#include "gui/res/ControlIds.h"
#include "gui/views/ViewFont.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel {
namespace {

struct ColorRow {
    const char* label;
    int swatch, button;
    std::uint32_t VelSettings::*field;
};

const ColorRow kColorRows[COptPage3::kColorCount] = {
    {"&Back of Total :", 1009, 1008, &VelSettings::Back},
    {"Se&lect of Total :", 1027, 1026, &VelSettings::Show},
    {"&Text :", 1018, 1017, &VelSettings::Text},
    {"&Number :", 1048, 1049, &VelSettings::Numb},
    {"&Same :", 1024, 1023, &VelSettings::Same},
    {"Different (&1:left) :", 1006, 1004, &VelSettings::Def1},
    {"Different (&2:right) :", 1007, 1005, &VelSettings::Def2},
    {"&Move :", 1021, 1020, &VelSettings::Move},
    {"&Void  (No Data) :", 1011, 1010, &VelSettings::None},
    {"B&ook Mark : ", 1016, 1035, &VelSettings::Book},
    {"Selected Line : ", 1036, 1038, &VelSettings::LSel},
    {"C&hanged Chars (1:left) :", 1070, 1071, &VelSettings::Inline1},
    {"Changed Chars (2:&right) :", 1072, 1073, &VelSettings::Inline2},
};

} // namespace

COptPage3::COptPage3(VelSettings& values, QWidget* parent) : COptPage(values, parent) {
    auto* colors = new QGridLayout;
    for (int row = 0; row < kColorCount; ++row) {
        const ColorRow& c = kColorRows[row];
        swatches_[row] = new CColorSwatch(this);
        swatches_[row]->setObjectName(ControlObjectName(c.swatch));
        QPushButton* ref = Button(c.button, "Ref...");
        // The label's mnemonic presses the colour's button.
        colors->addWidget(Text(c.label, ref), row, 0);
        colors->addWidget(swatches_[row], row, 1);
        colors->addWidget(ref, row, 2);
        connect(ref, &QPushButton::clicked, this, [this, row] { OnChooseColor(row); });
    }
    QPushButton* initColors = Button(IDC_INIT_COLORS, "Initalize Colors");
    colors->addWidget(initColors, kColorCount, 1, 1, 2);
    connect(initColors, &QPushButton::clicked, this, [this] { OnInitializeColors(); });

    font_ = new CFontGroup("&Font   of  FileView", s_.Font, DefaultSettings().Font, this);
    font_->SetUsedFont(UsedViewFont);
    QLineEdit* tab = Edit(IDC_TAB_COUNT, 40);
    QCheckBox* grid = Check(IDC_GRID_ON, "Draw &GRID");
    QLineEdit* gridWidth = Edit(IDC_GRID_WIDTH, 40);
    QCheckBox* inlineDiff = Check(IDC_INLINE_DIFF, "Mark the changed &characters of changed lines");
    auto* right = new QVBoxLayout;
    right->addWidget(font_);
    right->addLayout(Row({Text("T&ab Order Count : ", tab), tab, nullptr}));
    right->addWidget(grid);
    right->addLayout(
        Row({Text("Grid &Width : ", gridWidth), gridWidth, Text("(characters)"), nullptr}));
    right->addWidget(inlineDiff);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(colors);
    layout->addSpacing(16);
    layout->addLayout(right, 1);
}

QString COptPage3::Caption() const {
    return VelTr("Design");
}

std::uint32_t& COptPage3::ColorField(int row) const {
    return s_.*kColorRows[row].field;
}

void COptPage3::ShowColors() {
    for (int row = 0; row < kColorCount; ++row)
        swatches_[row]->SetColor(ColorField(row));
    update();
}

void COptPage3::DoDataExchange(CDataExchange& dx) {
    if (!dx.m_bSaveAndValidate) {
        ShowColors();
        font_->ShowValues();
    }
    Number(dx, IDC_TAB_COUNT, s_.TabCount, NumberKind::Unsigned, "Option", "TabCount");
    DDX_Check(dx, Control<QCheckBox>(IDC_GRID_ON), s_.GridOn);
    DDX_Check(dx, Control<QCheckBox>(IDC_INLINE_DIFF), s_.InlineDiff);
    Number(dx, IDC_GRID_WIDTH, s_.GridWidth, NumberKind::Signed, "Option", "GridWidth");
}

void COptPage3::OnChooseColor(int row) {
    QColor color = ColorFromRef(ColorField(row));
    const bool ok = chooseColor ? chooseColor(color) : [&] {
        const QColor chosen = QColorDialog::getColor(color, this);
        if (chosen.isValid())
            color = chosen;
        return chosen.isValid();
    }();
    if (!ok)
        return;
    ColorField(row) = static_cast<std::uint32_t>(color.red()) |
                      static_cast<std::uint32_t>(color.green()) << 8 |
                      static_cast<std::uint32_t>(color.blue()) << 16;
    ShowColors();
}

void COptPage3::OnInitializeColors() {
    const VelSettings defaults = DefaultSettings();
    for (const ColorRow& c : kColorRows)
        s_.*c.field = defaults.*c.field;
    ShowColors();
}

} // namespace vel

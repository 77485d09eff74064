#include "gui/options/OptPage4.h"

#include "core/settings/Settings.h"
#include "gui/framework/QtText.h"
#include "gui/res/ControlIds.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace vel {
namespace {

struct WindowBox {
    int id;
    const char* text;
    int VelSettings::*field;
};

const WindowBox kBoxes[] = {
    {IDC_SAVE_POS, "Save &Main Window Position", &VelSettings::Save},
    {IDC_HSPLIT, "&Horizontal Split Pane", &VelSettings::HSplit},
    {IDC_HSYNC_SCROLL, "&Syncronize Horizontal Scroll", &VelSettings::HSyncScroll},
    {IDC_FLICKER_OFF, "&Flicker Off ( Scrolling Slow )", &VelSettings::FlickerOff},
    {IDC_FILE_TITLE, "Abbreviate File&Title Caption", &VelSettings::FileTitle},
    {IDC_SAVE_VPOS, "Save Vertical Positon On &Refreshing Views", &VelSettings::SaveVPos},
};

} // namespace

COptPage4::COptPage4(VelSettings& values, QWidget* parent) : COptPage(values, parent) {
    auto* layout = new QVBoxLayout(this);
    for (const WindowBox& b : kBoxes)
        layout->addWidget(Check(b.id, b.text));
    layout->addStretch();
}

QString COptPage4::Caption() const {
    return VelTr("Window");
}

void COptPage4::DoDataExchange(CDataExchange& dx) {
    for (const WindowBox& b : kBoxes)
        DDX_Check(dx, Control<QCheckBox>(b.id), s_.*b.field);
}

} // namespace vel

#include "gui/options/OptPage4.h"

#include "core/settings/Settings.h"
#include "gui/framework/QtText.h"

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
    {1038, "Save &Main Window Position", &VelSettings::Save},
    {1040, "&Horizontal Split Pane", &VelSettings::HSplit},
    {1041, "&Syncronize Horizontal Scroll", &VelSettings::HSyncScroll},
    {1042, "&Flicker Off ( Scrolling Slow )", &VelSettings::FlickerOff},
    {1043, "Abbreviate File&Title Caption", &VelSettings::FileTitle},
    {1044, "Save Vertical Positon On &Refreshing Views", &VelSettings::SaveVPos},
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

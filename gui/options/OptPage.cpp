#include "gui/options/OptPage.h"

#include "core/settings/SettingRanges.h"
#include "gui/framework/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vel {
namespace {
template <class W> W* Named(W* w, int id) {
    w->setObjectName(ControlObjectName(id));
    return w;
}
} // namespace

COptPage::COptPage(VelSettings& values, QWidget* parent) : QWidget(parent), s_(values) {}

bool COptPage::UpdateData(bool save, QWidget** failedControl) {
    CDataExchange dx(save);
    DoDataExchange(dx);
    if (failedControl)
        *failedControl = dx.failedControl;
    return !dx.failed;
}

QCheckBox* COptPage::Check(int id, const char* text) {
    return Named(new QCheckBox(VelTr(text), this), id);
}

QComboBox* COptPage::DropList(int id, const std::vector<const char*>& items) {
    auto* list = Named(new QComboBox(this), id);
    for (const char* item : items)
        list->addItem(VelTr(item));
    return list;
}

QLineEdit* COptPage::Edit(int id, int minWidth) {
    auto* edit = Named(new QLineEdit(this), id);
    edit->setMinimumWidth(minWidth);
    // A number box stays about as wide as its numbers.
    if (minWidth < 100)
        edit->setMaximumWidth(minWidth + 40);
    return edit;
}

QPushButton* COptPage::Button(int id, const char* text) {
    auto* button = Named(new QPushButton(VelTr(text), this), id);
    button->setAutoDefault(false);
    return button;
}

QLabel* COptPage::Text(const char* text, QWidget* buddy) {
    auto* label = new QLabel(VelTr(text), this);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QBoxLayout* COptPage::Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) {
        if (w)
            row->addWidget(w);
        else
            row->addStretch();
    }
    return row;
}

void COptPage::Number(CDataExchange& dx, int id, int& value, NumberKind kind, const char* section,
                      const char* name) {
    const SettingRange* r = FindSettingRange(section, name);
    DDX_Number(dx, Control<QLineEdit>(id), value, kind, r ? r->min : INT_MIN, r ? r->max : INT_MAX);
}

} // namespace vel

#pragma once
// One page of the options sheet: a widget whose controls exchange values with the
// fields of the sheet's working copy of the settings record, by the framework's field
// exchange. Controls carry their resource numbers (gui/res/ControlIds.h) as object
// names, so that a control is found the way the dialog resources name it.

#include "gui/framework/Dialog.h"

#include <QWidget>

#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace vel {

struct VelSettings;

class COptPage : public QWidget {
    Q_OBJECT
public:
    COptPage(VelSettings& values, QWidget* parent);

    // Load (save false) or read back with the checks (save true). A failed check has
    // shown its prompt and put the caret into `failedControl`.
    bool UpdateData(bool save, QWidget** failedControl = nullptr);
    virtual QString Caption() const = 0;

    // The control with this resource number on this page.
    template <class W> W* Control(int id) const { return findChild<W*>(ControlObjectName(id)); }

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;

    // Control builders: each names the control by its resource number.
    QCheckBox* Check(int id, const char* text);
    QComboBox* DropList(int id, const std::vector<const char*>& items);
    class QLineEdit* Edit(int id, int minWidth = 60);
    QPushButton* Button(int id, const char* text);
    QLabel* Text(const char* text, QWidget* buddy = nullptr);
    // A row of widgets (nullptr: a stretch) as a layout.
    QBoxLayout* Row(std::initializer_list<QWidget*> widgets);
    // The number exchange with the range of a key of the settings table.
    void Number(CDataExchange& dx, int id, int& value, NumberKind kind, const char* section,
                const char* name);

    VelSettings& s_;
};

} // namespace vel

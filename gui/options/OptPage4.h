#pragma once
// Page "Window": the window placement, the split and the scrolling of the panes, and
// the title captions.

#include "gui/options/OptPage.h"

namespace vel {

class COptPage4 : public COptPage {
    Q_OBJECT
public:
    COptPage4(VelSettings& values, QWidget* parent);
    QString Caption() const override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace vel

#pragma once
// Page "Print Out/Save": the page margins, the printing font, the only-differences
// switch and the row width of a file comparison report.

#include "gui/options/OptPage.h"

namespace vel {

class CFontGroup;

class COptPage5 : public COptPage {
    Q_OBJECT
public:
    COptPage5(VelSettings& values, QWidget* parent);
    QString Caption() const override;

    // "Initialize Margin": 10 into the four margin boxes (taken when the page is read).
    void OnInitializeMargin();
    CFontGroup* FontGroup() const { return font_; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CFontGroup* font_;
};

} // namespace vel

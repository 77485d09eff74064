#pragma once
// Page "Design": the thirteen colours with their swatches and colour dialogs, the font of
// the file panes, the switch of the changed-character marks, the tab interval and the grid.

#include "gui/options/OptPage.h"

#include <cstdint>
#include <functional>

namespace vel {

class CColorSwatch;
class CFontGroup;

class COptPage3 : public COptPage {
    Q_OBJECT
public:
    static constexpr int kColorCount = 13;
    COptPage3(VelSettings& values, QWidget* parent);
    QString Caption() const override;

    // A colour's "Ref..." (row 0..12 in the order of the page) and "Initalize Colors".
    void OnChooseColor(int row);
    void OnInitializeColors();
    CColorSwatch* Swatch(int row) const { return swatches_[row]; }
    CFontGroup* FontGroup() const { return font_; }

    // The colour dialog (a test may answer instead): preset with the colour, true
    // with the chosen one.
    std::function<bool(QColor& color)> chooseColor;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    std::uint32_t& ColorField(int row) const;
    void ShowColors();

    CColorSwatch* swatches_[kColorCount];
    CFontGroup* font_;
};

} // namespace vel

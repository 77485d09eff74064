#pragma once
// Page "Comparing": the comparison options of files and folders, the dependent
// enabling of the byte size, the comment markers and the column range, the spin of
// the According Ratio, the extension filter lists with their editor and the line
// filters with theirs.

#include "gui/options/OptPage.h"

#include <functional>

namespace vel {

class CExtFilterEditDlg;
class CLineFilterEditDlg;

class COptPage1 : public COptPage {
    Q_OBJECT
public:
    COptPage1(VelSettings& values, QWidget* parent);
    QString Caption() const override;

    // A step of the ratio spin; a positive change is the down arrow.
    void OnDeltaPosSpin(int delta);
    // "Edit...": the filter editor over the lists 1..n-1.
    void OnEditFilter();
    // The three enable flags of the dependent controls.
    bool EnableBinSize = false, EnableComment = false, EnableColumnRange = false;

    // Runs the filter editor (a test may answer instead); true on OK.
    std::function<bool(CExtFilterEditDlg&)> runFilterEditor;
    // The line filters' "Edit...": the editor over the page's list; OK stores it.
    void OnEditLineFilters();
    std::function<bool(CLineFilterEditDlg&)> runLineFilterEditor;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void FillFilterList();
    void ShowLineFilterCount();
    // With the filters switched on, an expression that does not compile fails the
    // read-back at the line filters' "Edit..." with the engine's message.
    void CheckLineFiltersInForce(CDataExchange& dx);
    void ApplyEnabling();
};

} // namespace vel

#pragma once
// "Compare Lines": two lines of a file comparison one above the other in a
// fixed-pitch font, the differing characters coloured and the line ends drawn as
// pictures. The characters come from the alignment of the two lines (Marks), or,
// with "By columns", from the columns where they differ. In binary analysis the lines
// are hex dump rows, compared by columns.

#include "core/Side.h"
#include "core/text/CharDiff.h"
#include "gui/framework/Dialog.h"

#include <string>

class QCheckBox;
class QLabel;

namespace vel {

class CLineDiffEdit;
struct VelSettings;

class CCompareLinesDlg : public CDialog {
    Q_OBJECT
public:
    // `settings` gives the colours and the tab width; it must outlive the dialog.
    explicit CCompareLinesDlg(const VelSettings& settings, QWidget* parent = nullptr);

    PerSide<std::string> LineNos; // the line numbers as shown; empty for a filler row
    PerSide<std::string> Lines;   // the texts in the internal code page
    bool Binary = false;
    PerSide<int> BreakKinds{}; // 0 none, 1 CR LF, 2 CR, 3 LF
    CharDiff Marks;            // text mode: the changed characters of both Lines

    bool OnInitDialog() override;
    CLineDiffEdit* Edit() const { return edit_; }
    QCheckBox* ByColumns() const { return byColumns_; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowFlags();

    const VelSettings& settings_;
    PerSide<QLabel*> numbers_;
    CLineDiffEdit* edit_;
    QCheckBox* byColumns_;
};

} // namespace vel

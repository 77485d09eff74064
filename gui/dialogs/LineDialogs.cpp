#include "gui/dialogs/LineDialogs.h"

#include "core/engine/FileComparison.h"
#include "gui/dialogs/JumpLineDlg.h"
#include "gui/dialogs/LinePairDlg.h"
#include "gui/documents/FileVelDoc.h"

#include <climits>

namespace vel {

void RunLinePairDialog(CFileVelDoc& doc, Side side, int lineNo, QWidget* parent) {
    CLinePairDlg dlg(parent);
    dlg.FromSide = side;
    dlg.LineNos = {{lineNo, lineNo}};
    if (dlg.DoModal() != QDialog::Accepted || dlg.LineNos[Side::Left] == 0 ||
        dlg.LineNos[Side::Right] == 0)
        return;
    const int row1 = doc.Data().findRowByLineNo(Side::Left, dlg.LineNos[Side::Left]);
    const int row2 = doc.Data().findRowByLineNo(Side::Right, dlg.LineNos[Side::Right]);
    if (row1 >= 0 && row2 >= 0)
        doc.ShowCompareLines(row1, row2);
}

int RunJumpLineDialog(const CFileVelDoc& doc, QWidget* parent) {
    CJumpLineDlg dlg(parent);
    if (dlg.DoModal() != QDialog::Accepted || (dlg.File != 0 && dlg.File != 1))
        return -1;
    // Row line numbers are 32-bit signed and fillers carry -1: a number above the
    // largest line number names no line (and never the fillers' -1 seen unsigned).
    if (dlg.LineNo > static_cast<std::uint32_t>(INT_MAX))
        return -1;
    if (dlg.File != 0 && dlg.File != 1)
        return -1;
    return doc.Data().findRowByLineNo(dlg.File == 0 ? Side::Left : Side::Right,
                                      static_cast<int>(dlg.LineNo));
}

} // namespace vel

#pragma once
// The line dialogs as the file panes run them.

#include "core/Side.h"

class QWidget;

namespace vel {

class CFileVelDoc;

// Compare This Line to the Other: asks for a line number of each file, both prefilled
// with `lineNo` (the clicked row's line number on `side`), and shows the two lines in
// Compare Lines when both are found.
void RunLinePairDialog(CFileVelDoc& doc, Side side, int lineNo, QWidget* parent);

// Jump to Line Number: the row whose line number on the chosen side is the one
// entered, or -1 when cancelled or not found. The caller puts it on top.
int RunJumpLineDialog(const CFileVelDoc& doc, QWidget* parent);

} // namespace vel

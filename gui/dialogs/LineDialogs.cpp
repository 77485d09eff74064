#include "gui/dialogs/LineDialogs.h"

#include "gui/documents/FileVelDoc.h"

namespace vel {

void RunLinePairDialog(CFileVelDoc&, int, int, QWidget*) {}

int RunJumpLineDialog(const CFileVelDoc&, QWidget*) {
    return -1;
}

} // namespace vel

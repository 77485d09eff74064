#pragma once
// The program's own icons in every size they are drawn in (16 to 256 pixels), so
// that title bars, task bars and HiDPI screens each get a sharp one.

class QIcon;

namespace vel {

// The program: the main window and the About box.
QIcon ProgramIcon();
// The windows of a file comparison and of a folder comparison.
QIcon FileCompareIcon();
QIcon FolderCompareIcon();

} // namespace vel

#pragma once
// Entry of the windowed program; main() hands over to it when the command line asks
// for no headless report.

namespace vel {
// Whether Qt has a display to open the window on: an X or Wayland display in the
// environment, or a platform named in QT_QPA_PLATFORM or by -platform. Without one Qt
// would end the program with an abort.
bool HasDisplay(int argc, char** argv);
// Runs the windows; an option the windows do not take ends the run with status 2.
int RunGui(int argc, char** argv);
} // namespace vel

#pragma once
// Entry of the windowed program; main() hands over to it when the command line asks
// for no headless report.

namespace vel {
int RunGui(int argc, char** argv);
}

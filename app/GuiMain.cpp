#include "app/GuiMain.h"

#include <cstdio>

namespace vel {
int RunGui(int, char**) {
    std::fputs("vel: the windowed program is not built yet; use --report=text|xml\n", stderr);
    return 2;
}
} // namespace vel

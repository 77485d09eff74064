// Entry of vel: the windows, or with --report the headless mode, which needs no display
// (the PDF pages run on Qt's offscreen platform).

#include "app/CommandLine.h"
#include "app/GuiMain.h"
#include "app/HeadlessRun.h"
#include "core/Version.h"
#include "core/text/CodePage.h"
#include "platform/QtProfileStore.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    vel::CommandLine cl = vel::ParseCommandLine(argc, argv);
    switch (cl.action) {
    case vel::CommandLine::Action::Help:
        std::fputs(vel::CommandLineHelp(), stdout);
        return 0;
    case vel::CommandLine::Action::Version:
        std::puts(vel::kVersionText);
        return 0;
    case vel::CommandLine::Action::Error:
        std::fprintf(stderr, "vel: %s\n", cl.error.c_str());
        return vel::kExitTrouble;
    default:
        break;
    }
    std::string error;
    vel::SetInternalCodePage(vel::ChooseCodePage(cl.codepage, &error));
    if (!error.empty()) {
        std::fprintf(stderr, "vel: %s\n", error.c_str());
        return vel::kExitTrouble;
    }
    if (cl.action == vel::CommandLine::Action::Gui) {
        if (!cl.windowError.empty()) {
            std::fprintf(stderr, "vel: %s\n", cl.windowError.c_str());
            return vel::kExitTrouble;
        }
        if (!vel::HasDisplay(argc, argv)) {
            std::fputs("vel: no display to open the window on (DISPLAY is not set); "
                       "--report compares without one (see --help)\n",
                       stderr);
            return vel::kExitTrouble;
        }
        return vel::RunGui(argc, argv);
    }
    vel::QtProfileStore store(vel::QtProfileStore::Mode::ReadOnly);
    if (!store.problem().empty()) // the defaults stand in for what could not be read
        std::fprintf(stderr, "vel: %s\n", store.problem().c_str());
    return vel::RunHeadless(cl, store);
}

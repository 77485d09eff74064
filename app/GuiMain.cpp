#include "app/GuiMain.h"

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/VelApp.h"
#include "core/paths/SystemNames.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/res/Translation.h"
#include "platform/QtProfileStore.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vel {

bool HasDisplay(int argc, char** argv) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (arg.rfind("-platform", 0) == 0 || arg.rfind("--platform", 0) == 0)
            return true;
    }
    return false;
}

int RunGui(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vel"));
    // Qt has already taken its own options out of argv; the paths are what the
    // command line of the headless mode would take as paths too.
    const CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.unknown.empty()) {
        std::fprintf(stderr, "vel: unknown option %s (see --help)\n", cl.unknown.c_str());
        return kExitTrouble;
    }
    InstallTranslation(UserInterfaceLocale());
    std::vector<std::string> paths = cl.paths;
    for (std::string& path : paths)
        path = NameFromSystem(path); // the file system's bytes, in the internal code page
    QtProfileStore store;
    if (!store.problem().empty())
        AfxMessageBox(ToQt(store.problem()));
    int code = 1;
    {
        CVelApp app(store);
        if (app.InitInstance(paths))
            code = application.exec();
        app.ExitInstance();
    }
    return code;
}

} // namespace vel

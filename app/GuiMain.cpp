#include "app/GuiMain.h"

#include "app/CommandLine.h"
#include "app/VelApp.h"
#include "core/paths/SystemNames.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/res/Translation.h"
#include "platform/QtProfileStore.h"

#include <QApplication>
#include <QLocale>

#include <string>
#include <vector>

namespace vel {

int RunGui(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vel"));
    InstallTranslation(UserInterfaceLocale());
    // Qt has already taken its own options out of argv; the paths are what the
    // command line of the headless mode would take as paths too.
    std::vector<std::string> paths = ParseCommandLine(argc, argv).paths;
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

#include "app/GuiMain.h"

#include "app/VelApp.h"
#include "framework/MessageBox.h"
#include "framework/QtText.h"
#include "platform/QtProfileStore.h"
#include "res/Translation.h"

#include <QApplication>
#include <QLocale>

#include <cstring>
#include <string>
#include <vector>

namespace vel {

int RunGui(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vel"));
    InstallTranslation(QLocale());
    // The paths are the arguments that are not options ("--" ends the options); Qt has
    // already taken its own out of argv.
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        if (options && std::strcmp(argv[i], "--") == 0) {
            options = false;
            continue;
        }
        if (options && std::strncmp(argv[i], "--", 2) == 0)
            continue;
        paths.emplace_back(argv[i]);
    }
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

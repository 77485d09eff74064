#include "gui/res/AppIcons.h"

#include <QIcon>

namespace vel {
namespace {

// Every size of the icon `name` that the resources hold (gui/res/hicolor, drawn from
// the SVG beside them).
QIcon SizedIcon(const char* name) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(
            QStringLiteral(":/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(name)),
            QSize(size, size));
    return icon;
}

} // namespace

QIcon ProgramIcon() {
    static const QIcon icon = SizedIcon("vel");
    return icon;
}

QIcon FileCompareIcon() {
    static const QIcon icon = SizedIcon("vel-file-compare");
    return icon;
}

QIcon FolderCompareIcon() {
    static const QIcon icon = SizedIcon("vel-folder-compare");
    return icon;
}

} // namespace vel

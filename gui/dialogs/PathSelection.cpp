#include "gui/dialogs/PathSelection.h"

#include "core/paths/PathHelpers.h"
#include "gui/framework/QtText.h"

#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

namespace vel {
namespace {
// The folder of the last file chosen in a file dialog of this run.
std::string g_lastFileFolder;
} // namespace

std::string FileDialogStart(const std::string& start, const std::string& lastFolder) {
    if (!start.empty())
        return start;
    return lastFolder.empty() ? HomeFolder() : lastFolder;
}

bool SelectComparePaths(bool files, const std::string& start, const QString& title,
                        std::string& first, std::string& second, QWidget* owner) {
    first.clear();
    second.clear();
    if (!files)
        return BrowseForFolder(owner, 260, start, title, first);
    QFileDialog dialog(owner, title, ToQt(FileDialogStart(start, g_lastFileFolder)),
                       VelTr("All Files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    first = FromQt(chosen[0]);
    g_lastFileFolder = GetParentFolder(first);
    if (chosen.size() > 1)
        second = FromQt(chosen[1]);
    return true;
}

bool BrowseForFolder(QWidget* owner, int bufferSize, const std::string& start, const QString& title,
                     std::string& folder) {
    const QString caption = title.isEmpty() ? VelTr("Select Directory") : title;
    const QString chosen = QFileDialog::getExistingDirectory(owner, caption, ToQt(start));
    if (chosen.isEmpty())
        return false;
    std::string path = FromQt(chosen);
    if (static_cast<int>(path.size()) >= bufferSize)
        return false;
    folder = path;
    return true;
}

DroppedPaths QueryDroppedPaths(const QMimeData* data) {
    DroppedPaths out;
    if (!data)
        return out;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        (out.count == 0 ? out.first : out.second) = FromQt(url.toLocalFile());
        if (++out.count == 2)
            break;
    }
    return out;
}

} // namespace vel

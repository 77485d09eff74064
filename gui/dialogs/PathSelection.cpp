#include "gui/dialogs/PathSelection.h"

#include "core/paths/PathHelpers.h"
#include "gui/framework/QtText.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

namespace vel {
namespace {
// The folder of the last file chosen in a file dialog of this run.
std::string g_lastFileFolder;
} // namespace

void SizeFileDialog(QFileDialog& dialog) {
    // Qt's own dialog opens at its size hint with narrow columns, where the sizes,
    // types and times read "19....MiB", "pla...ent", "25 Dec...:43:25"; it opens wide
    // enough to show them whole, within the screen, and a column the user made wider
    // (Qt keeps the header) stays so.
    constexpr int kWidth = 960;
    constexpr int kHeight = 580;
    QSize size = dialog.sizeHint().expandedTo(QSize(kWidth, kHeight));
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details || details->header()->count() < 4)
        return;
    const QFontMetrics metrics(details->font());
    const QString time =
        QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    // The type column shows the MIME type's description in the user's language
    // ("平文テキストドキュメント" is wider than its English).
    const QString type = QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
    const QString english = QStringLiteral("plain text document");
    const QString samples[] = {
        QStringLiteral("0000000000000000000000000000"), QStringLiteral("999.9 KiB"),
        metrics.horizontalAdvance(type) > metrics.horizontalAdvance(english) ? type : english,
        time + QStringLiteral(":58")};
    constexpr int kPadding = 24;
    QHeaderView* header = details->header();
    for (int column = 0; column < 4; ++column) {
        const int need = metrics.horizontalAdvance(samples[column]) + kPadding;
        if (header->sectionSize(column) < need)
            header->resizeSection(column, need);
    }
}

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
    SizeFileDialog(dialog);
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
    QFileDialog dialog(owner, caption, ToQt(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    SizeFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().front();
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

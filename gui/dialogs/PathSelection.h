#pragma once
// The selection steps of a compare request: the file-open dialog (one or two files)
// or the folder browser, and the reading of dropped paths.

#include <QString>

#include <string>

class QFileDialog;
class QMimeData;
class QWidget;

namespace vel {

// Files: a file-open dialog that may return two files (a third and more are ignored);
// folders: the folder browser, whose choice is the first path. False when cancelled.
bool SelectComparePaths(bool files, const std::string& start, const QString& title,
                        std::string& first, std::string& second, QWidget* owner);

// Gives a file dialog of the program its size: wide enough for its columns.
void SizeFileDialog(QFileDialog& dialog);

// Where a file dialog with `start` opens: `start`, or without one the dialog's own
// default, which is where the last file dialog of this run left off (`lastFolder`),
// else the home folder.
std::string FileDialogStart(const std::string& start, const std::string& lastFolder);

// The folder browser; title empty means "Select Directory". False when cancelled or
// when the chosen path is not shorter than bufferSize.
bool BrowseForFolder(QWidget* owner, int bufferSize, const std::string& start, const QString& title,
                     std::string& folder);

struct DroppedPaths {
    int count = 0; // 0, 1 or 2
    std::string first;
    std::string second;
};
// The first two local paths of a drop.
DroppedPaths QueryDroppedPaths(const QMimeData* data);

} // namespace vel

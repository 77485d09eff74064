#pragma once
// The save dialog of Save Results: text, XML or all files.

#include <string>

class QWidget;

namespace vel {

// The file types of the dialog, in the order it offers them.
enum SaveResultsType { kSaveText = 0, kSaveXml = 1, kSaveAll = 2 };

// A name typed without an extension gets the one of the chosen type, as the
// platform's save dialogs do with a default extension: ".xml" for XML, ".txt" for
// text and for all files. A name that has one keeps it.
std::string WithTypeExtension(const std::string& path, int type);

// Runs the dialog; the chosen path (with its extension), empty when cancelled.
std::string AskSaveResultsPath(QWidget* owner);

} // namespace vel

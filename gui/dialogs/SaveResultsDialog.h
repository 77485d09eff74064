#pragma once
// The save dialog of Save Results: text, XML, HTML or all files.

#include <string>

class QWidget;

namespace vel {

// The file types of the dialog, in the order it offers them.
enum SaveResultsType { kSaveText = 0, kSaveXml = 1, kSaveHtml = 2, kSaveAll = 3 };

// A name typed without an extension gets the one of the chosen type, as the
// platform's save dialogs do with a default extension: ".xml" for XML, ".html" for
// HTML, ".txt" for text and for all files. A name that has one keeps it.
std::string WithTypeExtension(const std::string& path, int type);

// The report a path's extension asks for (case aside): ".xml" XML, ".html" or ".htm"
// HTML, anything else text.
int SaveResultsTypeOf(const std::string& path);

// Runs the dialog; the chosen path (with its extension), empty when cancelled.
std::string AskSaveResultsPath(QWidget* owner);

} // namespace vel

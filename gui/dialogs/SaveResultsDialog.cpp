#include "gui/dialogs/SaveResultsDialog.h"
#include "gui/dialogs/PathSelection.h"

#include "gui/framework/QtText.h"

#include <QFileDialog>

#include <cstring>
#include <strings.h>

namespace vel {

namespace {
const char* SuffixOf(int type) {
    return type == kSaveXml ? "xml" : type == kSaveHtml ? "html" : "txt";
}
} // namespace

std::string WithTypeExtension(const std::string& path, int type) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A leading dot names a hidden file, not an extension.
    if (dot != std::string::npos && dot > nameStart)
        return path;
    return path + "." + SuffixOf(type);
}

int SaveResultsTypeOf(const std::string& path) {
    const auto endsWith = [&](const char* suffix) {
        const std::size_t n = std::strlen(suffix);
        return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, suffix) == 0;
    };
    if (endsWith(".xml"))
        return kSaveXml;
    if (endsWith(".html") || endsWith(".htm"))
        return kSaveHtml;
    return kSaveText;
}

std::string AskSaveResultsPath(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = {VelTr("Text Files (*.txt)"), VelTr("XML Files (*.xml)"),
                                 VelTr("HTML (*.html)"), VelTr("All Files (*)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    SizeFileDialog(dialog);
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
            dialog.setDefaultSuffix(
                QString::fromLatin1(SuffixOf(static_cast<int>(filters.indexOf(filter)))));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return WithTypeExtension(FromQt(dialog.selectedFiles().front()),
                             static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
}

} // namespace vel

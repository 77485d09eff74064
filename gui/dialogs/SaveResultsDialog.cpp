#include "gui/dialogs/SaveResultsDialog.h"

#include "gui/framework/QtText.h"

#include <QFileDialog>

namespace vel {

std::string WithTypeExtension(const std::string& path, int type) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A leading dot names a hidden file, not an extension.
    if (dot != std::string::npos && dot > nameStart)
        return path;
    return path + (type == kSaveXml ? ".xml" : ".txt");
}

std::string AskSaveResultsPath(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = {VelTr("Text Files (*.txt)"), VelTr("XML Files (*.xml)"),
                                 VelTr("All Files (*)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
            dialog.setDefaultSuffix(filters.indexOf(filter) == kSaveXml ? QStringLiteral("xml")
                                                                        : QStringLiteral("txt"));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return WithTypeExtension(FromQt(dialog.selectedFiles().front()),
                             static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
}

} // namespace vel

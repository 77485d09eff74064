#include "platform/MimeTypeNames.h"

#include "core/folders/FolderListing.h"
#include "core/text/CodePage.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

namespace vel {

std::string MimeTypeNameFor(const std::string& fileName) {
    const CodePage& cp = InternalCodePage();
    QString name = QString::fromStdString(cp.toUtf8(fileName));
    QMimeDatabase db; // cheap: it shares one process-wide, thread-safe database
    QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::string();
    return cp.fromUtf8(type.comment().toStdString());
}

void InstallMimeTypeNames() {
    SetFileTypeNameLookup(&MimeTypeNameFor);
}

} // namespace vel

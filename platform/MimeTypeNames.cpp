#include "platform/MimeTypeNames.h"

#include "core/folders/FolderListing.h"
#include "core/text/CodePage.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

#include <mutex>
#include <unordered_map>

namespace vel {
namespace {

std::string LookUp(const std::string& extension) {
    const CodePage& cp = InternalCodePage();
    const QString name = QStringLiteral("x.") + QString::fromStdString(cp.toUtf8(extension));
    QMimeDatabase db; // cheap: it shares one process-wide, thread-safe database
    QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::string();
    return cp.fromUtf8(type.comment().toStdString());
}

} // namespace

std::string MimeTypeNameFor(const std::string& fileName) {
    // The extension alone decides (the text after the last "."; "/" and "." are
    // never trail bytes of the internal code page).
    const std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos || dot + 1 == fileName.size())
        return std::string();
    const std::string extension = fileName.substr(dot + 1);
    // A folder holds many files of few extensions, and a look-up in the database
    // costs far more than one in this table.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> known;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = known.find(extension);
        if (it != known.end())
            return it->second;
    }
    std::string type = LookUp(extension);
    std::lock_guard<std::mutex> lock(mutex);
    if (known.size() < 4096)
        known.emplace(extension, type);
    return type;
}

void InstallMimeTypeNames() {
    SetFileTypeNameLookup(&MimeTypeNameFor);
}

} // namespace vel

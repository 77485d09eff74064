#include "gui/framework/QtText.h"

#include "core/paths/SystemNames.h"
#include "core/text/CodePage.h"

#include <QCoreApplication>
#include <QFile>

namespace vel {

QString ToQt(std::string_view text) {
    return QString::fromStdString(InternalCodePage().toUtf8(text));
}

std::string FromQt(const QString& text) {
    return InternalCodePage().fromUtf8(text.toStdString());
}

QString PathToQt(std::string_view path) {
    return QFile::decodeName(QByteArray::fromStdString(NameToSystem(path)));
}

std::string PathFromQt(const QString& path) {
    return NameFromSystem(QFile::encodeName(path).toStdString());
}

QString VelTr(const char* sourceText) {
    return QCoreApplication::translate("vel", sourceText);
}

} // namespace vel

#include "gui/framework/QtText.h"

#include "core/text/CodePage.h"

#include <QCoreApplication>

namespace vel {

QString ToQt(std::string_view text) {
    return QString::fromStdString(InternalCodePage().toUtf8(text));
}

std::string FromQt(const QString& text) {
    return InternalCodePage().fromUtf8(text.toStdString());
}

QString VelTr(const char* sourceText) {
    return QCoreApplication::translate("vel", sourceText);
}

} // namespace vel

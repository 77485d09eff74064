#include "gui/res/Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vel {
namespace {
QTranslator& Translator() {
    static QTranslator translator;
    return translator;
}
} // namespace

bool InstallTranslation(const QLocale& locale) {
    if (locale.language() != QLocale::Japanese)
        return false;
    if (!Translator().load(QStringLiteral(":/i18n/vel_ja.qm")))
        return false;
    return QCoreApplication::installTranslator(&Translator());
}

void RemoveTranslation() {
    QCoreApplication::removeTranslator(&Translator());
}

} // namespace vel

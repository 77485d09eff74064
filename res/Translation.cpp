#include "res/Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vel {

bool InstallTranslation(const QLocale& locale) {
    if (locale.language() != QLocale::Japanese)
        return false;
    static QTranslator translator;
    if (!translator.load(QStringLiteral(":/i18n/vel_ja.qm")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace vel

#include "gui/res/Translation.h"

#include "gui/framework/QtText.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vel {
namespace {
// One translator per embedded .qm file (the translation is split by area), and Qt's
// own for its dialogs and buttons.
std::vector<std::unique_ptr<QTranslator>>& Translators() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

bool Install(std::unique_ptr<QTranslator> translator) {
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    Translators().push_back(std::move(translator));
    return true;
}
} // namespace

QLocale UserInterfaceLocale() {
    // The POSIX order for messages: LC_ALL, then LC_MESSAGES, then LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        QString locale = QString::fromLocal8Bit(value);
        locale.truncate(locale.indexOf(QLatin1Char('.')) < 0 ? locale.size()
                                                             : locale.indexOf(QLatin1Char('.')));
        if (locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
            return QLocale(QLocale::English, QLocale::UnitedStates);
        return QLocale(locale);
    }
    return QLocale::system();
}

bool InstallTranslation(const QLocale& locale) {
    RemoveTranslation();
    if (locale.language() != QLocale::Japanese)
        return false;
    const QDir dir(QStringLiteral(":/i18n"));
    for (const QString& name : dir.entryList({QStringLiteral("*_ja.qm")}, QDir::Files)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(dir.filePath(name)))
            Install(std::move(translator));
    }
    const bool ours = !Translators().empty();
    SetTranslationInForce(ours);
    // Qt's own texts (file, colour, font and print dialogs, standard buttons), from the
    // distribution's Qt translations; without them those stay in English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Install(std::move(qt));
    return ours;
}

void RemoveTranslation() {
    for (auto& translator : Translators())
        QCoreApplication::removeTranslator(translator.get());
    Translators().clear();
    SetTranslationInForce(false);
}

} // namespace vel

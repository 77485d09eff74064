#include "gui/res/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace vel {
namespace {
// One translator per embedded .qm file (the translation is split by area).
std::vector<std::unique_ptr<QTranslator>>& Translators() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}
} // namespace

bool InstallTranslation(const QLocale& locale) {
    if (locale.language() != QLocale::Japanese)
        return false;
    RemoveTranslation();
    const QDir dir(QStringLiteral(":/i18n"));
    for (const QString& name : dir.entryList({QStringLiteral("*_ja.qm")}, QDir::Files)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(dir.filePath(name)) &&
            QCoreApplication::installTranslator(translator.get()))
            Translators().push_back(std::move(translator));
    }
    return !Translators().empty();
}

void RemoveTranslation() {
    for (auto& translator : Translators())
        QCoreApplication::removeTranslator(translator.get());
    Translators().clear();
}

} // namespace vel

#include "gui/framework/QtText.h"

#include "core/paths/SystemNames.h"
#include "core/text/CodePage.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <mutex>
#include <set>

namespace vel {

QString ToQt(std::string_view text) {
    return QString::fromStdString(InternalCodePage().toUtf8(text));
}

std::string FromQt(const QString& text) {
    return InternalCodePage().fromUtf8(text.toStdString());
}

namespace {
std::atomic<bool> g_translationInForce{false};
std::mutex g_untranslatedLock;
std::set<std::string> g_untranslated;
} // namespace
QString PathToQt(std::string_view path) {
    return QFile::decodeName(QByteArray::fromStdString(NameToSystem(path)));
}

std::string PathFromQt(const QString& path) {
    return NameFromSystem(QFile::encodeName(path).toStdString());
}

QString VelTr(const char* sourceText) {
    QString shown = QCoreApplication::translate("vel", sourceText);
    if (g_translationInForce && shown == QLatin1String(sourceText)) {
        std::lock_guard<std::mutex> lock(g_untranslatedLock);
        g_untranslated.insert(sourceText);
    }
    return shown;
}

void SetTranslationInForce(bool inForce) {
    g_translationInForce = inForce;
    std::lock_guard<std::mutex> lock(g_untranslatedLock);
    g_untranslated.clear();
}

std::vector<std::string> UntranslatedTexts() {
    std::lock_guard<std::mutex> lock(g_untranslatedLock);
    return std::vector<std::string>(g_untranslated.begin(), g_untranslated.end());
}

} // namespace vel

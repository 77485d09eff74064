#include "platform/QtProfileStore.h"

#include "core/text/CodePage.h"

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace vel {

const char* const kRecentFileSection = "Recent File List";

namespace {

QString Key(const std::string& section, const std::string& key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

std::string RecentKey(int i) {
    return "File" + std::to_string(i + 1);
}

std::string ToStd(const QByteArray& b) {
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The text of a stored value in UTF-8, or false when it holds no text: a plain string,
// bytes kept as they were, or a list (an unquoted value with commas, as a hand-edited
// file may hold).
bool StoredText(const QVariant& v, QByteArray& utf8) {
    switch (v.typeId()) {
    case QMetaType::QString:
        utf8 = v.toString().toUtf8();
        return true;
    case QMetaType::QByteArray:
        utf8 = v.toByteArray();
        return true;
    case QMetaType::QStringList:
        utf8 = v.toStringList().join(QStringLiteral(", ")).toUtf8();
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
        utf8 = v.toString().toUtf8();
        return true;
    default:
        return false;
    }
}

std::string Describe(QSettings::Status status) {
    return status == QSettings::FormatError ? "it is not a valid INI file" : "it cannot be read";
}

} // namespace

QtProfileStore::QtProfileStore(Mode mode) : QtProfileStore(DefaultFileName(), mode) {}

QtProfileStore::QtProfileStore(const QString& fileName, Mode mode)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)), mode_(mode) {
    if (settings_->status() != QSettings::NoError)
        problem_ = "The settings file " + ToStd(fileName.toUtf8()) +
                   " was not used: " + Describe(settings_->status()) +
                   ". It is left as it is and nothing is " +
                   "saved to it; the defaults are in force.";
}

QtProfileStore::~QtProfileStore() = default;

QString QtProfileStore::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Teralune Lab/Vel.conf");
}

QString QtProfileStore::fileName() const {
    return settings_->fileName();
}

int QtProfileStore::GetProfileInt(const std::string& section, const std::string& key, int def) {
    const QVariant v = settings_->value(Key(section, key));
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    QByteArray text;
    int out = def;
    if (StoredText(v, text) && ParseProfileInt(ToStd(text), out))
        return out;
    return def;
}

std::string QtProfileStore::GetProfileString(const std::string& section, const std::string& key,
                                             const std::string& def) {
    QByteArray text;
    if (!StoredText(settings_->value(Key(section, key)), text))
        return def;
    return InternalCodePage().fromUtf8(ToStd(text));
}

bool QtProfileStore::WriteProfileInt(const std::string& section, const std::string& key,
                                     int value) {
    if (!writable())
        return false;
    settings_->setValue(Key(section, key), value);
    return true;
}

bool QtProfileStore::WriteProfileString(const std::string& section, const std::string& key,
                                        const std::string& value) {
    if (!writable())
        return false;
    const std::string utf8 = InternalCodePage().toUtf8(value);
    const QByteArray bytes(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 would turn into U+FFFD in a string: keep them as bytes.
    if (text.toUtf8() == bytes)
        settings_->setValue(Key(section, key), text);
    else
        settings_->setValue(Key(section, key), bytes);
    return true;
}

bool QtProfileStore::sync() {
    if (!writable())
        return false;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

std::vector<std::string> QtProfileStore::loadRecentFileList() {
    std::vector<std::string> entries;
    for (int i = 0; i < kRecentFileCount; ++i)
        entries.push_back(GetProfileString(kRecentFileSection, RecentKey(i), ""));
    return entries;
}

bool QtProfileStore::saveRecentFileList(const std::vector<std::string>& entries) {
    if (!writable())
        return false;
    settings_->remove(QString::fromUtf8(kRecentFileSection));
    for (std::size_t i = 0; i < entries.size() && i < kRecentFileCount; ++i)
        if (!entries[i].empty())
            WriteProfileString(kRecentFileSection, RecentKey(static_cast<int>(i)), entries[i]);
    return true;
}

} // namespace vel

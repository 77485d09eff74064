#pragma once
// The settings store on a QSettings INI file: user scope, organisation "Teralune Lab",
// application "Vel", so <config>/Teralune Lab/Vel.conf where <config> is
// $XDG_CONFIG_HOME or ~/.config. Sections are INI groups; integers are written as
// integers and strings as UTF-8 text (a string that is not valid UTF-8 once converted
// is kept byte for byte as a QSettings byte array). Values that cannot be read give the
// caller's defaults; of a file that is not valid INI what QSettings could parse is used.

#include "core/settings/ProfileStore.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace vel {

// The recent compare list: group "Recent File List", values File1..File16.
constexpr int kRecentFileCount = 16;
extern const char* const kRecentFileSection;

class QtProfileStore : public ProfileStore {
public:
    enum class Mode {
        ReadWrite,
        ReadOnly, // never writes (the headless run)
    };

    // The user's settings file.
    explicit QtProfileStore(Mode mode = Mode::ReadWrite);
    // A settings file of the caller's choosing.
    QtProfileStore(const QString& fileName, Mode mode);
    ~QtProfileStore() override;
    QtProfileStore(const QtProfileStore&) = delete;
    QtProfileStore& operator=(const QtProfileStore&) = delete;

    // <config>/Teralune Lab/Vel.conf for this run's environment.
    static QString DefaultFileName();
    QString fileName() const;

    int GetProfileInt(const std::string& section, const std::string& key, int def) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& def) override;
    // False in read-only mode and when the file could not be read: a file that could
    // not be read is never written over, so that nothing in it is lost.
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    bool writable() const { return problem_.empty() && mode_ == Mode::ReadWrite; }
    // Why the file could not be read, for the user; "" when it could.
    const std::string& problem() const { return problem_; }
    // Writes what was changed to the file now (it is written at destruction otherwise);
    // false when that failed.
    bool sync();

    // The 16 entries of the recent compare list, "" where there is none.
    std::vector<std::string> loadRecentFileList();
    // Rewrites the recent list's group as a whole: entry i as File<i+1>, empty entries
    // and entries past the 16th left out.
    bool saveRecentFileList(const std::vector<std::string>& entries);

private:
    std::unique_ptr<QSettings> settings_;
    Mode mode_;
    std::string problem_;
};

} // namespace vel

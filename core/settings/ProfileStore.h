#pragma once
// The settings store as the rest of the system sees it: named sections holding named
// 32-bit integers and strings. Strings cross this interface in the internal code page.
// velplatform gives the QSettings implementation; MemoryProfileStore serves the tests.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vel {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // An absent value, or one that cannot be read as the asked kind, yields `def`.
    virtual int GetProfileInt(const std::string& section, const std::string& key, int def) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& def) = 0;
    // Return false when the write failed; callers ignore it (the record keeps the value).
    virtual bool WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;
};

// In-memory store. Values are kept as text, as an INI file would hold them, so that
// a string where an integer is asked for behaves as it does in the real store.
class MemoryProfileStore : public ProfileStore {
public:
    int GetProfileInt(const std::string& section, const std::string& key, int def) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& def) override;
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    bool has(const std::string& section, const std::string& key) const;
    // Every write in the order it happened ("Section/Key").
    const std::vector<std::string>& writeLog() const { return writeLog_; }
    // Every read in the order it happened ("Section/Key"), present or not.
    const std::vector<std::string>& readLog() const { return readLog_; }
    std::map<std::pair<std::string, std::string>, std::string> values;

private:
    const std::string* find(const std::string& section, const std::string& key);
    std::vector<std::string> writeLog_;
    std::vector<std::string> readLog_;
};

// Parses a whole decimal integer (optional sign, surrounding blanks allowed) that fits
// in 32 bits; false for anything else ("abc", "12x", "", overflow).
bool ParseProfileInt(const std::string& text, int& out);

} // namespace vel

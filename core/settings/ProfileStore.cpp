#include "core/settings/ProfileStore.h"

#include <limits>

namespace vel {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

bool ParseProfileInt(const std::string& text, int& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == e)
        return false;
    for (std::size_t j = i; j < e; ++j)
        if (text[j] < '0' || text[j] > '9')
            return false;
    // Digits only from here: accumulate with an overflow bound instead of strtol, whose
    // own blank and base rules are wider than the store's.
    const bool negative = text[b] == '-';
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long v = 0;
    for (std::size_t j = i; j < e; ++j) {
        v = v * 10 + (text[j] - '0');
        if (v > limit)
            return false;
    }
    out = static_cast<int>(negative ? -v : v);
    return true;
}

const std::string* MemoryProfileStore::find(const std::string& section, const std::string& key) {
    readLog_.push_back(section + "/" + key);
    auto it = values.find({section, key});
    return it == values.end() ? nullptr : &it->second;
}

int MemoryProfileStore::GetProfileInt(const std::string& section, const std::string& key, int def) {
    const std::string* v = find(section, key);
    int out = def;
    if (v && ParseProfileInt(*v, out))
        return out;
    return def;
}

std::string MemoryProfileStore::GetProfileString(const std::string& section, const std::string& key,
                                                 const std::string& def) {
    const std::string* v = find(section, key);
    return v ? *v : def;
}

bool MemoryProfileStore::WriteProfileInt(const std::string& section, const std::string& key,
                                         int value) {
    return WriteProfileString(section, key, std::to_string(value));
}

bool MemoryProfileStore::WriteProfileString(const std::string& section, const std::string& key,
                                            const std::string& value) {
    writeLog_.push_back(section + "/" + key);
    values[{section, key}] = value;
    return true;
}

bool MemoryProfileStore::has(const std::string& section, const std::string& key) const {
    return values.count({section, key}) != 0;
}

} // namespace vel

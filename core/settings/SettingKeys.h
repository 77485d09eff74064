#pragma once
// The one table of stored settings: every section/key of the settings record with its
// kind, its default, its load phase and the field it fills. Loading walks the table
// in its order (which is the start-up load order), saving and the --set overrides
// look keys up in it, so that a key is named in exactly one place.

#include "core/settings/Settings.h"

#include <cstdint>
#include <string>

namespace vel {

enum class SettingKind {
    Int,         // 32-bit signed
    Byte,        // unsigned 8-bit, stored as an integer 0..255
    Word,        // unsigned 16-bit, stored as an integer 0..65535
    Color,       // 0x00BBGGRR, stored as a 32-bit integer whatever its high byte
    Text,        // string in the internal code page
    FilterLists, // the extension filter lists List0..List31 (one entry stands for all)
};

// What loading does with a key besides reading it.
enum class LoadRule {
    Read,
    NotLoaded,         // set to its default without reading the store
    ClampLineNumWidth, // 0..8
    BlockSize,         // also derives ReadBlockBytes
};

struct SettingKey {
    const char* section;
    const char* name;
    SettingKind kind;
    int phase; // 1: before the main frame exists; 2: after it
    LoadRule rule;
    int defaultInt; // Int, Byte, Word, Color (the colour's bits)
    // The values an Int, Byte or Word key takes: the range its options page enforces,
    // else one that keeps every size computed from it inside 32 bits. An override
    // outside it is refused; a stored value outside it is clamped when loaded.
    int minValue, maxValue;
    const char* defaultText; // Text: UTF-8, converted to the internal code page
    int* (*intField)(VelSettings&);
    std::uint32_t* (*colorField)(VelSettings&);
    std::string* (*textField)(VelSettings&);

    // The value of the key's field in a record that is only read (the field accessors
    // hand out writable fields, as loading needs).
    int intValue(const VelSettings& s) const { return *intField(const_cast<VelSettings&>(s)); }
    std::uint32_t colorValue(const VelSettings& s) const {
        return *colorField(const_cast<VelSettings&>(s));
    }
    const std::string& textValue(const VelSettings& s) const {
        return *textField(const_cast<VelSettings&>(s));
    }

    bool ranged() const {
        return kind == SettingKind::Int || kind == SettingKind::Byte || kind == SettingKind::Word;
    }
    int clamp(int v) const { return v < minValue ? minValue : v > maxValue ? maxValue : v; }
    bool inRange(int v) const { return v >= minValue && v <= maxValue; }

    // The default in force for this run (the read modes follow the internal code page).
    int defaultValue() const;
    std::string defaultString() const;
};

// The number of extension filter lists the store holds at most.
constexpr int kMaxExtFilterLists = 32;

// The table in load order; ends with an entry whose section is null.
const SettingKey* SettingKeys();
// The key named section/name, or null. ExtFilter's "List" entry stands for the lists.
const SettingKey* FindSettingKey(const std::string& section, const std::string& name);

// Parses a colour as the store or an override may hold it: a 32-bit signed integer (as
// Vel writes it), an unsigned one up to 4294967295, or 0x and one to eight hexadecimal
// digits. Whatever its high byte, the value is kept as it is. False for anything else.
bool ParseColorValue(const std::string& text, std::uint32_t& out);

// Reads one key from the store into the record, applying its load rule.
void LoadSettingKey(ProfileStore& store, const SettingKey& key, VelSettings& s);
// Writes one key of the record to the store (the lists by their own rule).
void WriteSettingKey(ProfileStore& store, const SettingKey& key, const VelSettings& s);
// Copies one key's field (the lists for the lists' entry) from one record to another.
void CopySettingKey(const SettingKey& key, const VelSettings& from, VelSettings& to);
// Whether two records hold the same value for one key (the lists for the lists' entry).
bool SameSettingKey(const SettingKey& key, const VelSettings& a, const VelSettings& b);
// Applies the load rule of a key to the value now in the record.
void ApplyLoadRule(const SettingKey& key, VelSettings& s);

} // namespace vel

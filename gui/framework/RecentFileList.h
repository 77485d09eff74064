#pragma once
// The recent list: a fixed number of entries, newest first, kept in one section of
// the settings store as File1..FileN. The entries are compare keys; how they are
// normalised and shown belongs to the application.

#include <string>
#include <vector>

namespace vel {

class ProfileStore;

class CRecentFileList {
public:
    explicit CRecentFileList(int size = 16, std::string section = "Recent File List",
                             std::string entryPrefix = "File");

    int GetSize() const { return static_cast<int>(entries_.size()); }
    const std::string& operator[](int index) const { return entries_[index]; }
    // Puts `entry` at the top: an equal entry moves up, else the last one drops out.
    void Add(const std::string& entry);
    void Remove(int index);

    void ReadList(ProfileStore& store);
    // Writes every slot (empty ones as ""), so that removed entries do not come back.
    void WriteList(ProfileStore& store) const;

private:
    std::vector<std::string> entries_;
    std::string section_;
    std::string entryPrefix_;
};

} // namespace vel

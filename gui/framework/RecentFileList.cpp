#include "gui/framework/RecentFileList.h"

#include "core/settings/ProfileStore.h"

#include <algorithm>

namespace vel {

CRecentFileList::CRecentFileList(int size, std::string section, std::string entryPrefix)
    : entries_(static_cast<std::size_t>(std::max(size, 1))), section_(std::move(section)),
      entryPrefix_(std::move(entryPrefix)) {}

void CRecentFileList::Add(const std::string& entry) {
    if (entry.empty())
        return;
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it == entries_.end())
        it = entries_.end() - 1;
    std::rotate(entries_.begin(), it, it + 1);
    entries_.front() = entry;
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize())
        return;
    entries_.erase(entries_.begin() + index);
    entries_.emplace_back();
}

void CRecentFileList::ReadList(ProfileStore& store) {
    for (int i = 0; i < GetSize(); ++i)
        entries_[i] = store.GetProfileString(section_, entryPrefix_ + std::to_string(i + 1), "");
}

void CRecentFileList::WriteList(ProfileStore& store) const {
    for (int i = 0; i < GetSize(); ++i)
        store.WriteProfileString(section_, entryPrefix_ + std::to_string(i + 1), entries_[i]);
}

} // namespace vel

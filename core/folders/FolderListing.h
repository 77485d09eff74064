#pragma once
// Listing one folder: every entry in the file system's order, dot-files included, "."
// skipped. Symbolic links are followed; a link whose target cannot be reached is
// listed as itself (a non-folder). Entries that vanish while the folder is read are
// left out. A folder that cannot be listed (missing, no access) gives no entries.

#include "core/folders/DirItem.h"
#include "core/folders/FolderHandle.h"

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vel {

// Gives the type name of a file from its bare name (its extension), or "" when there
// is none. The file is never opened. Installed once at start by the platform layer;
// called on the comparison worker thread.
using FileTypeNameLookup = std::function<std::string(const std::string& fileName)>;
void SetFileTypeNameLookup(FileTypeNameLookup lookup);
// The type name shown for folders ("[ File Folder ]" until the user interface sets
// its own language's text).
void SetFolderTypeText(const std::string& text);
std::string FolderTypeText();

// "%y/%m/%d %H:%M:%S" in local time; "" when the time has no local calendar form.
std::string FormatFileTime(std::time_t seconds);

// One listed entry, as little as a record is made from: a large folder's listing
// costs less than its rows.
struct ListedEntry {
    std::string name;
    std::uint64_t size = 0;
    std::int64_t birth = 0, write = 0, access = 0; // seconds
    std::uint32_t attributes = 0;
    bool hasTimes = false; // false when the entry's status could not be taken
    bool hasBirth = false;
    bool folder() const { return (attributes & kAttrFolder) != 0; }
};
using ListedEntries = std::deque<ListedEntry>;

// The type-name lookup and the folder text in force, taken once per comparison.
struct ItemTexts {
    FileTypeNameLookup lookup;
    std::string folderText;
};
ItemTexts CurrentItemTexts();
// Fills a full record (Status 0) from a listed entry, whose name it takes.
void FillDirItem(ListedEntry& entry, const ItemTexts& texts, CDirItem& item);

// The record of one path as a listing would give it (links followed; Name is the last
// component, TypeName left empty). False when the path's status cannot be read.
bool ReadPathItem(const std::string& path, CDirItem& out);

// Lists a folder; ".." is kept when keepDotDot is set. An entry whose status cannot be
// taken keeps its name and kind. Returns 0, or the error number with `out` empty when
// the folder cannot be read.
int ListFolderEntriesAt(const OpenFolder& folder, bool keepDotDot, ListedEntries& out);
// Lists a folder into full records; false when it cannot be opened or read.
bool ListFolderItems(const std::string& path, bool keepDotDot, std::vector<CDirItem>& out);

// The little the recursive identity test needs of an entry: its name and whether it
// is a folder (links followed).
struct TreeEntry {
    std::string name;
    bool folder = false;
    bool regular = false; // listed as a regular file, not a link
};
// Lists a folder without "." and "..". Returns 0, or the error number with `out`
// empty when the folder cannot be read.
int ListTreeEntriesAt(const OpenFolder& folder, std::vector<TreeEntry>& out);
bool ListTreeEntries(const std::string& path, std::vector<TreeEntry>& out);

} // namespace vel

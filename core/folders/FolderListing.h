#pragma once
// Listing one folder: every entry in the file system's order, dot-files included, "."
// skipped. Symbolic links are followed; a link whose target cannot be reached is
// listed as itself (a non-folder). Entries that vanish while the folder is read are
// left out. A folder that cannot be listed (missing, no access) gives no entries.

#include "core/folders/DirItem.h"
#include "core/folders/FolderHandle.h"

#include <cstdint>
#include <ctime>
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

// Lists a folder into full records (Status 0). ".." is kept when keepDotDot is set.
// An entry whose status cannot be taken keeps its name and kind. Returns 0, or the
// error number with `out` empty when the folder cannot be read.
int ListFolderItemsAt(const OpenFolder& folder, bool keepDotDot, std::vector<CDirItem>& out);
// The same from a path; false when the folder cannot be opened or read.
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

#pragma once
// Small operations on paths: existence tests, the parent folder, the last occurrence
// of a character, the normalisation of a full path and the shortening of a path for
// display. Paths are byte strings in the internal code page with "/" as the separator
// and "/" as the root; every scan steps over multibyte characters whole, so a trail
// byte is never taken for a separator and nothing is ever cut inside a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// True when the path names an existing file or folder (symbolic links followed).
bool PathExists(const std::string& path);
// True when the path names an existing item that is not a folder.
bool IsExistingFile(const std::string& path);
// PathExists and not IsExistingFile.
bool IsExistingFolder(const std::string& path);

// The byte index of the last character equal to the single byte c, or -1. Trail bytes
// are never compared.
int FindLastChar(std::string_view text, char c);
// The byte index of the first character equal to c at or after `from` (which must start
// a character), or npos.
std::size_t FindNextChar(std::string_view text, char c, std::size_t from);

// The folder that contains the path: "/a/b" gives "/a", "/a" gives "/", "/" gives "/",
// and a name without "/" is returned unchanged.
std::string GetParentFolder(const std::string& path);

// The path shortened to at most `width` display columns for titles, headers and
// reports: the head (the first folder, or the server and share of a "//" path), "/...",
// and as many trailing components as fit; the name alone when even that is too wide,
// and when the name itself is too wide the name (keepName) or "".
std::string AbbreviatePath(const std::string& path, int width, bool keepName);

// True when the file `path` (which need not exist yet) would lie inside `folder` at any
// depth: the folder that holds it, as the kernel reaches it (links on the way and a
// link at the file itself followed), is `folder` or one below it. Compared by device
// and inode, so another name of the same folder counts too.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// The working folder, or "" when it cannot be had.
std::string CurrentFolder();
// The user's home folder: $HOME, else the password database's, else "/".
std::string HomeFolder();
// The full form of a path: made absolute against `workingFolder` (left relative when
// that is empty), with "." and ".." components and repeated "/" removed, and no
// trailing "/" but for the root. A ".." is taken as the kernel takes it: after a
// symbolic link it leaves the folder the link leads to, so the folders before it are
// then given as the kernel reaches them (the link resolved); without a link on the way
// the components stay as typed. "" stays "".
std::string NormalizeFullPath(std::string_view path, std::string_view workingFolder);

} // namespace vel

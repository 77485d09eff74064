#pragma once
// The few path rules the folder scan needs, with "/" as the separator. Paths are in
// the internal code page; "/" (0x2F) is never a trail byte of a CP932 or UTF-8
// character, so plain byte scans are safe here. They are kept as byte scans rather
// than GetParentFolder's character walk on purpose: a folder name may end in a byte
// that the code page takes for a lead byte (names the file system hands over are
// not always valid text), and the "/" after it must still separate.

#include <string>

namespace vel {

inline bool EndsWithSlash(const std::string& path) {
    return !path.empty() && path.back() == '/';
}

// folder + "/" (only where the folder does not already end with one) + name.
inline std::string JoinFolderPath(const std::string& folder, const std::string& name) {
    std::string out;
    out.reserve(folder.size() + 1 + name.size());
    out += folder;
    if (!EndsWithSlash(folder))
        out += '/';
    out += name;
    return out;
}

// The text before the last "/"; "/" for a path whose only separator is the first
// byte; a path without "/" is its own parent.
inline std::string ParentFolderOf(const std::string& path) {
    std::string::size_type pos = path.rfind('/');
    if (pos == std::string::npos)
        return path;
    if (pos == 0)
        return "/";
    return path.substr(0, pos);
}

} // namespace vel

#include "core/paths/PathHelpers.h"
#include "core/paths/SystemNames.h"

#include "core/text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vel {
namespace {

std::size_t CharLengthAt(std::string_view text, std::size_t pos) {
    return static_cast<std::size_t>(
        InternalCodePage().charLength(text.data() + pos, text.data() + text.size()));
}

int Width(std::string_view text) {
    return InternalCodePage().textWidth(text);
}

// The byte index of the head's end in AbbreviatePath: the "/" after the first folder
// (after the server and the share of a "//" path); npos when there is none.
std::size_t HeadEnd(std::string_view path, int dirWidth) {
    std::size_t cur = 0;
    for (int i = 0; i < 2 && cur < path.size(); ++i)
        cur += CharLengthAt(path, cur);
    if (path.size() > 2 && path[0] == '/' && path[1] == '/' && path[cur] != '/')
        cur = FindNextChar(path, '/', cur); // the end of the server name
    if (cur != std::string_view::npos && cur < path.size() && dirWidth > 3)
        cur = FindNextChar(path, '/', cur + CharLengthAt(path, cur));
    if (cur == std::string_view::npos || cur >= path.size() || path[cur] != '/')
        return std::string_view::npos;
    return cur;
}

} // namespace

bool PathExists(const std::string& path) {
    return access(NameToSystem(path).c_str(), F_OK) == 0;
}

bool IsExistingFile(const std::string& path) {
    struct stat st;
    return stat(NameToSystem(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsExistingFolder(const std::string& path) {
    return PathExists(path) && !IsExistingFile(path);
}

int FindLastChar(std::string_view text, char c) {
    int last = -1;
    for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i))
        if (text[i] == c)
            last = static_cast<int>(i);
    return last;
}

std::size_t FindNextChar(std::string_view text, char c, std::size_t from) {
    for (std::size_t i = from; i < text.size(); i += CharLengthAt(text, i))
        if (text[i] == c)
            return i;
    return std::string_view::npos;
}

std::string GetParentFolder(const std::string& path) {
    const int i = FindLastChar(path, '/');
    if (i < 0)
        return path;
    if (i == 0)
        return "/";
    return path.substr(0, static_cast<std::size_t>(i));
}

std::string AbbreviatePath(const std::string& path, int width, bool keepName) {
    const std::string_view p = path;
    const std::string_view name = p.substr(static_cast<std::size_t>(FindLastChar(p, '/') + 1));
    const int total = Width(p), nameWidth = Width(name);
    if (total <= width)
        return path;
    if (width < nameWidth)
        return keepName ? std::string(name) : std::string();
    const std::size_t head = HeadEnd(p, total - nameWidth);
    if (head == std::string_view::npos)
        return std::string(name);
    const int headWidth = Width(p.substr(0, head));
    if (width < nameWidth + headWidth + 5)
        return std::string(name);
    std::size_t tail = head;
    while (headWidth + 4 + Width(p.substr(tail)) > width) {
        tail = FindNextChar(p, '/', tail + 1);
        if (tail == std::string_view::npos)
            return std::string(name);
    }
    return std::string(p.substr(0, head)) + "/..." + std::string(p.substr(tail));
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    struct stat target;
    if (::stat(NameToSystem(folder).c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
        return false;
    std::string file = NameToSystem(path);
    if (char* real = ::realpath(file.c_str(), nullptr)) { // a link at the file: where it leads
        file = real;
        std::free(real);
    }
    // The file system's bytes from here: "/" is a byte of its own in them.
    const auto parent = [](const std::string& p) {
        const std::size_t slash = p.rfind('/');
        return slash == std::string::npos ? std::string(".")
               : slash == 0               ? std::string("/")
                                          : p.substr(0, slash);
    };
    // The nearest folder above the file that exists, as a physical path.
    std::string holder = parent(file);
    char* real = nullptr;
    while (!(real = ::realpath(holder.c_str(), nullptr))) {
        const std::string up = parent(holder);
        if (up == holder)
            return false;
        holder = up;
    }
    std::string at = real;
    std::free(real);
    for (;;) {
        struct stat st;
        if (::stat(at.c_str(), &st) == 0 && st.st_dev == target.st_dev &&
            st.st_ino == target.st_ino)
            return true;
        const std::string up = parent(at);
        if (up == at)
            return false;
        at = up;
    }
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string CurrentFolder() {
    std::vector<char> buf(4096);
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE || buf.size() > (1u << 20))
            return std::string();
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

namespace {

std::string JoinParts(const std::vector<std::string>& parts, bool absolute) {
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '/';
        out.append(parts[i]);
    }
    return out;
}

// The components of a path, "." and empty ones left out.
void AppendParts(std::string_view path, std::vector<std::string>& parts) {
    for (std::size_t b = 0; b <= path.size();) {
        std::size_t e = FindNextChar(path, '/', b);
        if (e == std::string_view::npos)
            e = path.size();
        const std::string_view part = path.substr(b, e - b);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        b = e + 1;
    }
}

// The components of what the kernel reaches through the absolute `path`, every symbolic
// link on it followed and each ".." taken where the way so far leads; false when it
// cannot be reached (a missing component, a loop, a ".." after a file).
bool PhysicalParts(const std::string& path, std::vector<std::string>& physical) {
    char* resolved = ::realpath(NameToSystem(path).c_str(), nullptr);
    if (!resolved)
        return false;
    physical.clear();
    AppendParts(NameFromSystem(resolved), physical);
    std::free(resolved);
    return true;
}

// The components up to the last ".." resolved at once, and the rest as typed: false
// where the kernel cannot walk to that "..".
bool ResolveToLastDotDot(std::vector<std::string>& given, std::vector<std::string>& parts) {
    const auto afterLast = std::find(given.rbegin(), given.rend(), "..").base();
    if (!PhysicalParts(JoinParts({given.begin(), afterLast}, true), parts))
        return false;
    parts.insert(parts.end(), std::make_move_iterator(afterLast),
                 std::make_move_iterator(given.end()));
    return true;
}

// Step by step, for a path the kernel cannot walk: at each ".." the way so far is
// resolved where it can be reached, else the component before is dropped as typed.
// Folders once resolved need no second resolution until a new component follows them.
void ResolveEachDotDot(std::vector<std::string>& given, bool absolute,
                       std::vector<std::string>& parts) {
    std::size_t physicalCount = 0; // the leading parts known to be resolved
    for (std::string& part : given) {
        if (part != "..") {
            parts.push_back(std::move(part));
            continue;
        }
        if (absolute && parts.size() > physicalCount &&
            PhysicalParts(JoinParts(parts, true), parts))
            physicalCount = parts.size();
        if (!parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (!absolute) // a relative path keeps what it cannot resolve; "/.." is "/"
            parts.push_back(std::move(part));
        physicalCount = std::min(physicalCount, parts.size());
    }
}

} // namespace

std::string NormalizeFullPath(std::string_view path, std::string_view workingFolder) {
    if (path.empty())
        return std::string();
    std::string joined;
    if (path[0] != '/' && !workingFolder.empty()) {
        joined.assign(workingFolder);
        joined += '/';
    }
    joined.append(path);
    const bool absolute = joined[0] == '/';
    std::vector<std::string> given, parts;
    AppendParts(joined, given);
    // The kernel takes ".." in the folder a link leads to, not in the link's own folder:
    // where a link is on the way, the way is the physical one. Without a link the
    // resolution is the path as typed, so the components stay those the user typed.
    const bool dotDot = std::find(given.begin(), given.end(), "..") != given.end();
    if (!dotDot)
        parts.swap(given);
    else if (!absolute || !ResolveToLastDotDot(given, parts))
        ResolveEachDotDot(given, absolute, parts);
    const std::string out = JoinParts(parts, absolute);
    return out.empty() ? "." : out;
}

} // namespace vel

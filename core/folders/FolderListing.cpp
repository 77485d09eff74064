#include "core/folders/FolderListing.h"
#include "core/paths/SystemNames.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace vel {
namespace {

std::mutex g_typeMutex;
FileTypeNameLookup g_typeLookup;
std::string g_folderTypeText = "[ File Folder ]";

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Status of one entry, links followed. `link` tells whether the entry itself is a
// symbolic link; a link that leads nowhere is described by its own status.
struct EntryStat {
    struct statx stx;
    bool link = false;
};

bool StatEntry(int dirFd, const char* name, unsigned char dtype, unsigned mask, EntryStat& out) {
    out.link = dtype == DT_LNK;
    if (dtype == DT_UNKNOWN) {
        if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, mask, &out.stx) != 0)
            return false;
        out.link = S_ISLNK(out.stx.stx_mode);
        if (!out.link)
            return true;
    }
    if (::statx(dirFd, name, 0, mask, &out.stx) == 0)
        return true;
    // A dangling or looping link is still an entry of the folder.
    return out.link && ::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, mask, &out.stx) == 0;
}

// Calls f(name, dtype, dirFd) for every entry but "." (and ".." unless kept).
// Returns false when the folder cannot be opened or read to its end.
template <class F> bool ForEachEntry(const std::string& path, bool keepDotDot, F&& f) {
    DirHandle dir(::opendir(NameToSystem(path).c_str()));
    if (!dir)
        return false;
    int fd = ::dirfd(dir.get());
    for (;;) {
        errno = 0;
        struct dirent* e = ::readdir(dir.get());
        if (!e)
            return errno == 0;
        const char* name = e->d_name;
        if (IsDotOrDotDot(name) && !(keepDotDot && name[1] == '.'))
            continue;
        f(name, e->d_type, fd);
    }
}

std::string TimeText(const struct statx_timestamp& t) {
    return FormatFileTime(static_cast<std::time_t>(t.tv_sec));
}

std::uint32_t AttributesOf(const char* name, const EntryStat& st) {
    std::uint32_t a = 0;
    mode_t mode = st.stx.stx_mode;
    if (!(mode & S_IWUSR) && !S_ISLNK(mode))
        a |= kAttrReadOnly;
    if (name[0] == '.' && !IsDotOrDotDot(name))
        a |= kAttrHidden;
    if (S_ISDIR(mode))
        a |= kAttrFolder;
    if (S_ISREG(mode))
        a |= kAttrArchive;
    if (st.link)
        a |= kAttrSymlink;
    return a;
}

void FillItem(const char* name, const EntryStat& st, const FileTypeNameLookup& lookup,
              const std::string& folderText, CDirItem& item) {
    item.Name = NameFromSystem(name);
    item.Attributes = AttributesOf(name, st);
    bool folder = S_ISDIR(st.stx.stx_mode);
    item.IsFile = folder ? 0 : 1;
    // A folder's size on this platform is its entry table's, which means nothing to
    // the user: folders are shown and compared without a size.
    item.setSize(folder ? 0 : st.stx.stx_size);
    if (folder)
        item.TypeName = folderText;
    else if (lookup)
        item.TypeName = lookup(item.Name);
    if (st.stx.stx_mask & STATX_BTIME)
        item.CreateTime = TimeText(st.stx.stx_btime);
    item.UpdateTime = TimeText(st.stx.stx_mtime);
    item.AccessTime = TimeText(st.stx.stx_atime);
}

} // namespace

void SetFileTypeNameLookup(FileTypeNameLookup lookup) {
    std::lock_guard<std::mutex> lock(g_typeMutex);
    g_typeLookup = std::move(lookup);
}

void SetFolderTypeText(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_typeMutex);
    g_folderTypeText = text;
}

std::string FolderTypeText() {
    std::lock_guard<std::mutex> lock(g_typeMutex);
    return g_folderTypeText;
}

std::string FormatFileTime(std::time_t seconds) {
    struct tm local;
    if (!::localtime_r(&seconds, &local))
        return std::string();
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, "%y/%m/%d %H:%M:%S", &local);
    return std::string(buf, n);
}

bool ListFolderItems(const std::string& path, bool keepDotDot, std::vector<CDirItem>& out) {
    out.clear();
    FileTypeNameLookup lookup;
    std::string folderText;
    {
        std::lock_guard<std::mutex> lock(g_typeMutex);
        lookup = g_typeLookup;
        folderText = g_folderTypeText;
    }
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    bool ok = ForEachEntry(path, keepDotDot, [&](const char* name, unsigned char dtype, int fd) {
        EntryStat st;
        if (!StatEntry(fd, name, dtype, mask, st))
            return;
        out.emplace_back();
        FillItem(name, st, lookup, folderText, out.back());
    });
    if (!ok)
        out.clear();
    return ok;
}

bool ReadPathItem(const std::string& path, CDirItem& out) {
    out = CDirItem();
    EntryStat st;
    if (path.empty() ||
        !StatEntry(AT_FDCWD, path.c_str(), DT_UNKNOWN, STATX_BASIC_STATS | STATX_BTIME, st))
        return false;
    std::string::size_type slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    FillItem(name.c_str(), st, FileTypeNameLookup(), std::string(), out);
    return true;
}

bool ListTreeEntries(const std::string& path, std::vector<TreeEntry>& out) {
    out.clear();
    bool ok = ForEachEntry(path, false, [&](const char* name, unsigned char dtype, int fd) {
        TreeEntry e;
        e.name = name;
        if (dtype == DT_DIR) {
            e.folder = true; // kind is all a folder contributes: no status needed
        } else {
            EntryStat st;
            if (!StatEntry(fd, name, dtype, STATX_TYPE | STATX_SIZE, st))
                return;
            e.folder = S_ISDIR(st.stx.stx_mode);
            e.size = e.folder ? 0 : st.stx.stx_size;
        }
        out.push_back(std::move(e));
    });
    if (!ok)
        out.clear();
    return ok;
}

} // namespace vel

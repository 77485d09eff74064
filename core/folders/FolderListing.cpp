#include "core/folders/FolderListing.h"

#include "core/folders/ReaderCount.h"
#include "core/paths/SystemNames.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace vel {
namespace {

std::mutex g_typeMutex;
FileTypeNameLookup g_typeLookup;
std::string g_folderTypeText = "[ File Folder ]";

// Status of one entry, links followed. `link` tells whether the entry itself is a
// symbolic link; a link that leads nowhere is described by its own status. Returns 0
// or the error number.
struct EntryStat {
    struct statx stx;
    bool link = false;
};

int StatEntry(int dirFd, const char* name, unsigned char dtype, unsigned mask, EntryStat& out) {
    out.link = dtype == DT_LNK;
    if (dtype == DT_UNKNOWN) {
        if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, mask, &out.stx) != 0)
            return errno;
        out.link = S_ISLNK(out.stx.stx_mode);
        if (!out.link)
            return 0;
    }
    if (::statx(dirFd, name, 0, mask, &out.stx) == 0)
        return 0;
    int error = errno;
    // A dangling or looping link is still an entry of the folder.
    if (out.link && ::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, mask, &out.stx) == 0)
        return 0;
    return error;
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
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

// Status of one listed entry (whose name is set): 0 and `out` filled, or the error
// number; an entry whose status cannot be taken (a folder that may be read but not
// searched) keeps its name and the kind the listing gave.
int StatListed(int dirFd, unsigned char dtype, ListedEntry& out) {
    EntryStat st;
    const char* name = out.name.c_str();
    int error = StatEntry(dirFd, name, dtype, STATX_BASIC_STATS | STATX_BTIME, st);
    if (error != 0) {
        out.attributes = dtype == DT_DIR ? std::uint32_t(kAttrFolder) : 0u;
        return error;
    }
    out.attributes = AttributesOf(name, st);
    // A folder's size on this platform is its entry table's, which means nothing to
    // the user: folders are shown and compared without a size.
    out.size = out.folder() ? 0 : st.stx.stx_size;
    out.hasTimes = true;
    // Some file systems set the mask and leave the time at the epoch: none known.
    out.hasBirth = (st.stx.stx_mask & STATX_BTIME) != 0 &&
                   (st.stx.stx_btime.tv_sec != 0 || st.stx.stx_btime.tv_nsec != 0);
    out.birth = st.stx.stx_btime.tv_sec;
    out.write = st.stx.stx_mtime.tv_sec;
    out.access = st.stx.stx_atime.tv_sec;
    return 0;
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

ItemTexts CurrentItemTexts() {
    std::lock_guard<std::mutex> lock(g_typeMutex);
    return ItemTexts{g_typeLookup, g_folderTypeText};
}

void FillDirItem(ListedEntry& entry, const ItemTexts& texts, CDirItem& item) {
    item.Name = NameFromSystem(entry.name); // listed as the file system's bytes
    item.Attributes = entry.attributes;
    const bool folder = entry.folder();
    item.IsFile = folder ? 0 : 1;
    item.setSize(entry.size);
    if (folder)
        item.TypeName = texts.folderText;
    else if (texts.lookup)
        item.TypeName = texts.lookup(item.Name);
    if (!entry.hasTimes)
        return;
    if (entry.hasBirth)
        item.CreateTime = FormatFileTime(static_cast<std::time_t>(entry.birth));
    item.UpdateTime = FormatFileTime(static_cast<std::time_t>(entry.write));
    item.AccessTime = FormatFileTime(static_cast<std::time_t>(entry.access));
}

bool ReadPathItem(const std::string& path, CDirItem& out) {
    out = CDirItem();
    if (path.empty())
        return false;
    ListedEntry entry;
    entry.name = NameToSystem(path); // stated whole, from the working folder
    if (StatListed(AT_FDCWD, DT_UNKNOWN, entry) != 0)
        return false;
    const std::string::size_type slash = entry.name.find_last_of('/');
    if (slash != std::string::npos)
        entry.name.erase(0, slash + 1);
    // Hidden is a matter of the name, not of the path it was stated by.
    entry.attributes &= ~std::uint32_t(kAttrHidden);
    if (entry.name[0] == '.' && !IsDotOrDotDot(entry.name.c_str()))
        entry.attributes |= kAttrHidden;
    FillDirItem(entry, ItemTexts(), out);
    return true;
}

int ListFolderEntriesAt(const OpenFolder& folder, bool keepDotDot, ListedEntries& out) {
    out.clear();
    std::vector<unsigned char> types;
    int error = ReadFolderEntries(folder, keepDotDot, [&](const char* name, unsigned char dtype) {
        out.emplace_back();
        out.back().name = name;
        types.push_back(dtype);
    });
    if (error != 0) {
        out.clear();
        return error;
    }
    // The names first, then their status, on several threads for a large folder: the
    // status calls are most of a listing's time.
    std::vector<char> gone(out.size(), 0);
    ForEachChunk(out.size(), 1024, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            gone[i] = StatListed(folder.fd(), types[i], out[i]) == ENOENT;
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (gone[i])
            continue; // gone since the folder was read
        if (kept != i)
            out[kept] = std::move(out[i]);
        ++kept;
    }
    out.resize(kept);
    return 0;
}

bool ListFolderItems(const std::string& path, bool keepDotDot, std::vector<CDirItem>& out) {
    out.clear();
    int error = 0;
    FolderHandle folder = OpenFolderPath(path, error);
    if (!folder)
        return false;
    const ItemTexts texts = CurrentItemTexts();
    // Each record is made as its entry is read.
    error = ReadFolderEntries(*folder, keepDotDot, [&](const char* name, unsigned char dtype) {
        ListedEntry entry;
        entry.name = name;
        if (StatListed(folder->fd(), dtype, entry) == ENOENT)
            return;
        out.emplace_back();
        FillDirItem(entry, texts, out.back());
    });
    if (error != 0)
        out.clear();
    return error == 0;
}

int ListTreeEntriesAt(const OpenFolder& folder, std::vector<TreeEntry>& out) {
    out.clear();
    int error = ReadFolderEntries(folder, false, [&](const char* name, unsigned char dtype) {
        TreeEntry e;
        e.name = name;
        e.folder = dtype == DT_DIR;
        e.regular = dtype == DT_REG;
        if (dtype == DT_LNK || dtype == DT_UNKNOWN) {
            // Only the kind is needed here; the judge of a file pair takes its status.
            struct stat st;
            if (::fstatat(folder.fd(), name, &st, 0) == 0)
                e.folder = S_ISDIR(st.st_mode);
            else if (::fstatat(folder.fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
                return; // gone since the folder was read
        }
        out.push_back(std::move(e));
    });
    if (error != 0)
        out.clear();
    return error;
}

bool ListTreeEntries(const std::string& path, std::vector<TreeEntry>& out) {
    int error = 0;
    FolderHandle folder = OpenFolderPath(path, error);
    if (!folder) {
        out.clear();
        return false;
    }
    return ListTreeEntriesAt(*folder, out) == 0;
}

} // namespace vel

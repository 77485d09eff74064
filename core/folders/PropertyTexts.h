#pragma once
// The texts of the Compare Properties dialog for its three cases: the two folders of
// a folder comparison, the two entries of one of its rows, and the two files of a
// file comparison. Every field starts empty; what does not apply is "  ---  ".

#include "core/folders/DirItem.h"

#include <functional>
#include <string>

namespace vel {

struct DirCounters;

struct PropertySide {
    std::string size, createTime, updateTime, accessTime, attributes, folder;
};

struct PropertyTexts {
    std::string name, fileType;
    PerSide<PropertySide> side;
    // Folder counters then file counters, each: same, different, only in the first,
    // only in the second.
    std::string counters[8];
};

// The mark of a value that does not apply.
extern const char* const kNotApplicable; // "  ---  "

// Both folders of a folder comparison: their status (times and the low eight
// attribute bits; empty when it cannot be read), the type text of folders and the
// comparison's eight counters.
PropertyTexts FolderPairProperties(const std::string& path1, const std::string& path2,
                                   const DirCounters& counters, const std::string& folderTypeText);

// The entries of one row, as the scan saw them. A side whose entry is absent (a
// placeholder, or either side of a ".." row) keeps its line empty; name and type come
// from the left entry, else from the right one.
PropertyTexts RowProperties(const std::string& path1, const std::string& path2,
                            const CDirItem& left, const CDirItem& right);

// The two files of a file comparison: status as for folders plus the sizes, the type
// name when both files' names give the same one (ignoring letter case), " --- " for the
// folder counters and the change blocks as the file counters.
struct FileBlockCounts {
    int same = 0, changed = 0, onlyIn1 = 0, onlyIn2 = 0;
};
using TypeNameOf = std::function<std::string(const std::string& fileName)>;
PropertyTexts FilePairProperties(const std::string& path1, const std::string& path2,
                                 const FileBlockCounts& blocks, const TypeNameOf& typeName);

} // namespace vel

#include "core/folders/PropertyTexts.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirRowActions.h"
#include "core/folders/DirTexts.h"
#include "core/folders/FolderListing.h"
#include "core/text/HexDigits.h"

#include <strings.h>

namespace vel {

const char* const kNotApplicable = "  ---  ";

namespace {

std::string Hex4(std::uint32_t value) {
    std::string out;
    AppendHex(value, 4, out);
    return out;
}

std::string Decimal(int value) {
    return std::to_string(value);
}

std::string ByteCount(std::uint64_t bytes) {
    return GroupDigits(std::to_string(bytes), 3);
}

void FillTimes(const CDirItem& item, std::uint32_t attributes, PropertySide& out) {
    // Times known but no creation time: the file system keeps none.
    const bool noBirth = item.CreateTime.empty() && !item.UpdateTime.empty();
    out.createTime = noBirth ? std::string(kNotApplicable) : item.CreateTime;
    out.updateTime = item.UpdateTime;
    out.accessTime = item.AccessTime;
    out.attributes = Hex4(attributes);
}

// One side of the folder and file cases, from the path's status now. False when the
// status cannot be read (the side's times and attributes stay empty).
bool FillFromStatus(const std::string& path, PropertySide& out, CDirItem& item) {
    out.folder = path;
    if (!ReadPathItem(path, item))
        return false;
    FillTimes(item, item.Attributes & 0xFF, out);
    return true;
}

void FillEntry(const CDirItem& item, PropertySide& out) {
    out.size = item.IsFile ? ByteCount(item.size()) : std::string(kNotApplicable);
    FillTimes(item, item.Attributes, out);
}

std::string FileNameOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

PropertyTexts FolderPairProperties(const std::string& path1, const std::string& path2,
                                   const DirCounters& c, const std::string& folderTypeText) {
    PropertyTexts t;
    t.name = kNotApplicable;
    t.fileType = folderTypeText;
    const PerSide<const std::string*> paths{{&path1, &path2}};
    for (Side s : kBothSides) {
        t.side[s].size = kNotApplicable;
        CDirItem item;
        FillFromStatus(*paths[s], t.side[s], item);
    }
    const int values[8] = {c.sameFolders, c.diffFolders, c.foldersOnlyIn1, c.foldersOnlyIn2,
                           c.sameFiles,   c.diffFiles,   c.filesOnlyIn1,   c.filesOnlyIn2};
    for (int i = 0; i < 8; ++i)
        t.counters[i] = Decimal(values[i]);
    return t;
}

PropertyTexts RowProperties(const std::string& path1, const std::string& path2,
                            const CDirItem& left, const CDirItem& right) {
    PropertyTexts t;
    t.side[Side::Left].folder = path1;
    t.side[Side::Right].folder = path2;
    if (IsPresentEntry(right)) {
        t.name = right.Name;
        t.fileType = right.TypeName;
        FillEntry(right, t.side[Side::Right]);
    }
    if (IsPresentEntry(left)) {
        t.name = left.Name;
        t.fileType = left.TypeName;
        FillEntry(left, t.side[Side::Left]);
    }
    return t;
}

PropertyTexts FilePairProperties(const std::string& path1, const std::string& path2,
                                 const FileBlockCounts& blocks, const TypeNameOf& typeName) {
    PropertyTexts t;
    t.name = kNotApplicable;
    t.fileType = kNotApplicable;
    const PerSide<const std::string*> paths{{&path1, &path2}};
    PerSide<bool> read{};
    for (Side s : kBothSides) {
        CDirItem item;
        read[s] = FillFromStatus(*paths[s], t.side[s], item);
        if (read[s])
            t.side[s].size = ByteCount(item.size());
    }
    if (read[Side::Left] && read[Side::Right] && typeName) {
        const std::string type1 = typeName(FileNameOf(path1));
        const std::string type2 = typeName(FileNameOf(path2));
        if (!type1.empty() && strcasecmp(type1.c_str(), type2.c_str()) == 0)
            t.fileType = type1;
    }
    for (int i = 0; i < 4; ++i)
        t.counters[i] = " --- ";
    t.counters[4] = Decimal(blocks.same);
    t.counters[5] = Decimal(blocks.changed);
    t.counters[6] = Decimal(blocks.onlyIn1);
    t.counters[7] = Decimal(blocks.onlyIn2);
    return t;
}

} // namespace vel

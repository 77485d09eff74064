#include "core/folders/DirRowActions.h"

#include "core/folders/DirComparison.h"
#include "core/folders/FolderPaths.h"
#include "core/paths/PathHelpers.h"

namespace vel {
namespace {

bool HasRow(const CDirComparison& data, int index) {
    return index >= 0 && std::size_t(index) < data.items[Side::Left].size() &&
           std::size_t(index) < data.items[Side::Right].size();
}

} // namespace

OtherPathRequest ThisPathToOther(const CDirComparison& data, int index) {
    OtherPathRequest r;
    if (!HasRow(data, index))
        return r;
    for (Side side : kBothSides) {
        const CDirItem& item = data.items[side][std::size_t(index)];
        if (IsPresentEntry(item)) {
            r.paths[side] = JoinFolderPath(RowFolderPath(data, index, side), item.Name);
            r.fileMode = r.fileMode || item.IsFile != 0;
        }
    }
    return r;
}

EditRequest EditFileOrFolder(const CDirComparison& data, int index, Side side) {
    EditRequest r;
    r.path = data.paths[side];
    if (!HasRow(data, index))
        return r;
    // A row below the top: its folder stands in for the compared one.
    const std::string folder = RowFolderPath(data, index, side);
    r.path = folder;
    const CDirItem& item = data.items[side][std::size_t(index)];
    if (!IsPresentEntry(item))
        return r;
    r.path = JoinFolderPath(folder, item.Name);
    if (item.IsFile) {
        r.editFile = true;
        for (Side s : kBothSides)
            r.paths[s] = JoinFolderPath(RowFolderPath(data, index, s), item.Name);
    }
    return r;
}

EntryCheck CheckEntry(const std::string& path, bool isFile) {
    if (!PathExists(path))
        return EntryCheck::Missing;
    return IsExistingFile(path) == isFile ? EntryCheck::Same : EntryCheck::KindChanged;
}

} // namespace vel

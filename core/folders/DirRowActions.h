#pragma once
// What the follow-up actions of a folder pane take from one row: the paths of Compare
// This Path to the Other, the target of Edit File or Folder, and whether an entry
// seen by the scan is still there when the user acts on it. Rows are addressed by
// their index in the comparison's lists.

#include "core/folders/DirItem.h"

#include <string>

namespace vel {

class CDirComparison;

// An entry of a side counts as present when its status is not negative (it is no
// placeholder) and its name is not "..".
inline bool IsPresentEntry(const CDirItem& item) {
    return item.Status >= 0 && !item.isDotDot();
}

// The two-path dialog's start for Compare This Path to the Other: each side's full
// path when its entry is present (else empty), file mode when a present entry is a
// file. Empty paths for a row that does not exist.
struct OtherPathRequest {
    PerSide<std::string> paths;
    bool fileMode = false;
};
OtherPathRequest ThisPathToOther(const CDirComparison& data, int index);

// Edit File or Folder on one side: a present file goes to the editor with both
// sides' paths of that name; a present folder, and a side without a present entry,
// are explored (the entry's folder, else the side's own folder).
struct EditRequest {
    bool editFile = false; // else explore `path`
    std::string path;
    PerSide<std::string> paths; // of an edited file: that name on both sides
};
EditRequest EditFileOrFolder(const CDirComparison& data, int index, Side side);

// Whether the entry at `path` is still what the scan saw.
enum class EntryCheck { Same, Missing, KindChanged };
EntryCheck CheckEntry(const std::string& path, bool isFile);

} // namespace vel

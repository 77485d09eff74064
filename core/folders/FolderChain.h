#pragma once
// One side of a walk down a folder tree: the folders from the walk's start to the one
// being walked, each opened from its parent's descriptor. The chain keeps the
// descriptors of only a few levels open, the deepest ones and some anchors spread over
// the rest, so that a tree of any depth costs a bounded number of descriptors; a level
// whose descriptor was let go is opened again, by name from the nearest kept level
// above it, when the walk comes back up to it, and must then still be the folder it
// was (the same device and inode), else the walk has lost its place.

#include "core/folders/FolderHandle.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace vel {

struct FileIdHash {
    std::size_t operator()(const FileId& id) const {
        return std::hash<unsigned long long>()((static_cast<unsigned long long>(id.dev) << 40) ^
                                               static_cast<unsigned long long>(id.ino));
    }
};

class FolderChain {
public:
    // Levels below the deepest whose descriptors stay open.
    static constexpr std::size_t kKeptDeepest = 16;
    // At most this many anchors (levels at a multiple of the anchor spacing); the spacing
    // doubles whenever a deeper walk would need more.
    static constexpr std::size_t kMaxAnchors = 16;

    // Starts the chain at an open folder.
    void reset(FolderHandle top);
    bool empty() const { return levels_.empty(); }
    // Levels below the start (0 while the walk is in the start folder).
    std::size_t depth() const { return levels_.empty() ? 0 : levels_.size() - 1; }
    const FolderHandle& deepest() const { return levels_.back().handle; }
    // True when the folder is one of the chain's levels (a link loop leads back to it).
    bool contains(const FileId& id) const { return ids_.count(id) != 0; }
    // Goes down into `child`, a sub-folder `name` of the deepest level opened from its
    // descriptor.
    void push(FolderHandle child, const std::string& name);
    // Comes back up one level. False, with the error number, when the level above had
    // to be opened again and could not be, or is no longer the same folder (ENOENT).
    bool pop(int& error);
    // The path text of the deepest level, also while its descriptor is let go.
    std::string deepestPath() const;
    // Descriptors the chain holds open.
    std::size_t openLevels() const;

private:
    struct Level {
        FolderHandle handle; // null while let go
        FileId id;
        std::string name; // as it is opened from the level above
    };
    bool keeps(std::size_t level) const;
    void letGo();
    bool reopenDeepest(int& error);

    std::vector<Level> levels_;
    std::unordered_set<FileId, FileIdHash> ids_;
    std::size_t anchorSpacing_ = 64;
};

} // namespace vel

#include "core/folders/FolderChain.h"

#include "core/folders/FolderPaths.h"

#include <algorithm>
#include <cerrno>

namespace vel {

void FolderChain::reset(FolderHandle top) {
    levels_.clear();
    ids_.clear();
    anchorSpacing_ = 64;
    if (!top)
        return;
    const FileId id = top->id();
    levels_.push_back({std::move(top), id, std::string()});
    ids_.insert(id);
}

bool FolderChain::keeps(std::size_t level) const {
    const std::size_t deepest = levels_.size() - 1;
    return level == 0 || level + kKeptDeepest >= deepest || level % anchorSpacing_ == 0;
}

void FolderChain::push(FolderHandle child, const std::string& name) {
    const FileId id = child->id();
    levels_.push_back({std::move(child), id, name});
    ids_.insert(id);
    letGo();
}

// Called after each step down: the level that has just left the deepest ones is let go
// unless it is an anchor, and the anchors are thinned out when there would be too many.
void FolderChain::letGo() {
    const std::size_t deepest = levels_.size() - 1;
    if (deepest <= kKeptDeepest + 1)
        return;
    const std::size_t left = deepest - kKeptDeepest - 1;
    if (!keeps(left))
        levels_[left].handle.reset();
    if (left / anchorSpacing_ <= kMaxAnchors)
        return;
    anchorSpacing_ *= 2;
    for (std::size_t level = anchorSpacing_ / 2; level <= left; level += anchorSpacing_)
        levels_[level].handle.reset();
}

bool FolderChain::pop(int& error) {
    error = 0;
    if (levels_.size() <= 1)
        return true;
    ids_.erase(levels_.back().id);
    levels_.pop_back();
    return levels_.back().handle || reopenDeepest(error);
}

// Opens the levels between the nearest kept one and the deepest again. Besides those
// the chain keeps anyway it keeps a few evenly spread over the stretch it opened, so
// that the steps up through that stretch open short stretches of it (a walk back up
// the whole chain opens each level a logarithmic number of times, not once per step).
bool FolderChain::reopenDeepest(int& error) {
    const std::size_t deepest = levels_.size() - 1;
    std::size_t from = deepest;
    while (!levels_[from].handle)
        --from; // level 0 is always kept
    const std::size_t stride = std::max<std::size_t>(1, (deepest - from) / kMaxAnchors);
    FolderHandle at = levels_[from].handle;
    for (std::size_t level = from + 1; level <= deepest; ++level) {
        Level& l = levels_[level];
        FolderHandle next = OpenFolderAt(*at, l.name, JoinFolderPath(at->path(), l.name), error);
        if (!next)
            return false;
        if (!(next->id() == l.id)) {
            error = ENOENT; // replaced while the walk was below it
            return false;
        }
        if (keeps(level) || (level - from) % stride == 0)
            l.handle = next;
        at = std::move(next);
    }
    return true;
}

std::string FolderChain::deepestPath() const {
    if (levels_.empty())
        return std::string();
    std::size_t from = levels_.size() - 1;
    while (!levels_[from].handle)
        --from;
    std::string path = levels_[from].handle->path();
    for (std::size_t level = from + 1; level < levels_.size(); ++level)
        path = JoinFolderPath(path, levels_[level].name);
    return path;
}

std::size_t FolderChain::openLevels() const {
    std::size_t n = 0;
    for (const Level& l : levels_)
        n += l.handle != nullptr;
    return n;
}

} // namespace vel

#pragma once
// The two sides of a text comparison while the user takes changes across: each side a
// list of lines, an undo history of the ranges each step replaced, and what has not
// been saved. Every text stays in the arena of the file it was read from (the model
// keeps both), so a copied line costs its record, not its bytes.

#include "core/Side.h"
#include "core/engine/ResultRows.h"
#include "core/text/LineList.h"
#include "core/text/TextSource.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vel {

struct MergeLine {
    const char* text = nullptr; // NUL-terminated; null for an empty line
    std::int32_t length = 0;
    // Its index in the file of side `home` as last read or saved, valid while
    // `generation` is that side's generation; -1 for none.
    std::int32_t origin = -1;
    std::uint8_t breakKind = 0; // 0 none, 1 CR LF, 2 CR, 3 LF
    std::uint8_t home = 0;      // SideIndex of the side whose file it came from
    std::uint16_t generation = 0;

    Side homeSide() const { return static_cast<Side>(home); }
    std::string_view view() const {
        return text ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
    }
};

// One replaced range of one side: at `at`, `removed` gave way to `inserted`.
struct MergeSplice {
    int at = 0;
    std::vector<MergeLine> removed, inserted;
};

// One undoable step: the splices of one side, in ascending order of `at`, each `at`
// counted on the side as it was before the step.
struct MergeStep {
    Side side = Side::Left;
    std::vector<MergeSplice> splices;
    std::uint64_t id = 0;
};

// The UTF-8 byte-order mark, which is the same bytes under either internal code page
// (CP932 cannot hold U+FEFF, so its UTF-8 form is kept).
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// True when `firstLine` of a file read in `source` holds the file's mark.
bool StartsWithMark(const TextSource& source, std::string_view firstLine);

class MergeSides {
public:
    // Takes over the two loaded files: their texts' arenas move here (the lists keep
    // their records, which go on pointing at them) and their lines become the sides.
    void adopt(LineList& left, LineList& right);
    void clear() { *this = MergeSides(); }
    bool active() const { return active_; }

    const std::vector<MergeLine>& lines(Side side) const { return lines_[side]; }
    const TextSource& source(Side side) const { return source_[side]; }
    // The lines of side's file as last read or saved (what `origin` counts).
    int fileLineCount(Side side) const { return fileLines_[side]; }
    std::uint16_t generation(Side side) const { return generation_[side]; }
    // The line end copied lines take on this side: its most frequent, 0 when it has
    // none (a copied line then keeps its own).
    int lineEndStyle(Side side) const { return style_[side]; }
    // How the side ended when read: 1 with a line end, 0 without, -1 empty.
    int finalBreak(Side side) const { return finalBreak_[side]; }
    // True when the side was read as UTF-8 that kept its byte-order mark in its first
    // line (the read mode UTF-8 set, not <Auto>): the mark belongs to the file's start,
    // whatever line comes first now.
    bool markInText(Side side) const { return markInText_[side]; }

    // Replaces side `to`'s lines of the change block of `result` that holds `row` with
    // the other side's lines of it. False when the row is in no change block.
    bool copyBlock(const ResultArrays& result, int row, Side to);
    // The same for every change block, as one step; the number of blocks.
    int copyAll(const ResultArrays& result, Side to);
    // The change block holding `row`: false when there is none.
    static bool blockAt(const ResultArrays& result, int row, int& first, int& last);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // False when there was nothing to undo / redo; else `changed` (if given) is the
    // side the step changed.
    bool undo(Side* changed = nullptr);
    bool redo(Side* changed = nullptr);

    bool modified(Side side) const { return current_[side] != clean_[side]; }
    bool anyModified() const { return modified(Side::Left) || modified(Side::Right); }

    // The line end line `k` of `side` is written with: every line but the last ends,
    // and the last as the side's file did.
    int breakForSave(Side side, int k) const;
    // After side's file was written from its lines as they are now: `written` is its
    // new identity, every line now stands for its line of the new file.
    void markSaved(Side side, const TextSource& written);

    // Bytes the undo history holds; older steps go once it passes the budget (the
    // last step always stays).
    std::size_t historyBytes() const { return historyBytes_; }
    void setHistoryBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t historySteps() const { return undo_.size() + redo_.size(); }

private:
    struct BlockCopy {
        int at = 0, removed = 0, from = 0, count = 0;
    };
    BlockCopy planCopy(const ResultArrays& result, int first, int last, Side to) const;
    MergeSplice makeSplice(const BlockCopy& plan, Side to) const;
    void push(MergeStep step);
    void apply(Side side, const std::vector<MergeSplice>& splices, bool forward);
    void dropOldest();
    std::uint64_t lastStepOf(Side side) const;
    static std::size_t stepBytes(const MergeStep& step);

    bool active_ = false;
    PerSide<std::vector<MergeLine>> lines_;
    PerSide<TextArena> texts_;
    PerSide<TextSource> source_;
    PerSide<int> fileLines_{{0, 0}};
    PerSide<std::uint16_t> generation_{{0, 0}};
    PerSide<int> style_{{0, 0}};
    PerSide<int> finalBreak_{{-1, -1}};
    PerSide<bool> markInText_{{false, false}};
    std::vector<MergeStep> undo_, redo_;
    std::uint64_t nextId_ = 1;
    // Per side: the last step in force (or dropped from the history), and the one in
    // force when it was read or saved.
    PerSide<std::uint64_t> current_{{0, 0}}, clean_{{0, 0}}, dropped_{{0, 0}};
    std::size_t historyBytes_ = 0;
    std::size_t budget_ = 0;
};

} // namespace vel

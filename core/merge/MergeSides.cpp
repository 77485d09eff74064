#include "core/merge/MergeSides.h"

#include <algorithm>
#include <utility>

namespace vel {

namespace {

// The history may hold as many bytes as the two sides' lines, and at least this much.
constexpr std::size_t kMinHistoryBudget = 4u << 20;

const std::vector<ResultRow>& RowsOf(const ResultArrays& r, Side side) {
    return r.rows[side];
}

bool Changed(const ResultArrays& r, int row) {
    return r.rows[Side::Left][static_cast<std::size_t>(row)].status != kRowSame ||
           r.rows[Side::Right][static_cast<std::size_t>(row)].status != kRowSame;
}

// The most frequent line end of the lines read, the first of equals.
int MostFrequentBreak(const LineList& list) {
    int count[4] = {0, 0, 0, 0};
    int first[4] = {-1, -1, -1, -1};
    for (int i = 0; i < list.count(); ++i) {
        const int k = list[i].breakKind;
        if (k >= 1 && k <= 3 && count[k]++ == 0)
            first[k] = i;
    }
    int best = 0;
    for (int k = 1; k <= 3; ++k)
        if (count[k] > count[best] ||
            (count[k] > 0 && count[k] == count[best] && first[k] < first[best]))
            best = k;
    return count[best] > 0 ? best : 0;
}

} // namespace

bool StartsWithMark(const TextSource& source, std::string_view firstLine) {
    return source.mode == 4 && source.prefix.empty() && firstLine.substr(0, 3) == kUtf8Mark;
}

void MergeSides::adopt(LineList& left, LineList& right) {
    clear();
    const PerSide<LineList*> lists{{&left, &right}};
    for (Side s : kBothSides) {
        LineList& list = *lists[s];
        texts_[s] = std::move(list.arena());
        source_[s] = list.source;
        fileLines_[s] = list.count();
        style_[s] = MostFrequentBreak(list);
        finalBreak_[s] = list.count() == 0 ? -1 : list[list.count() - 1].breakKind != 0 ? 1 : 0;
        markInText_[s] = list.count() > 0 && StartsWithMark(list.source, list[0].view());
        std::vector<MergeLine>& out = lines_[s];
        out.resize(static_cast<std::size_t>(list.count()));
        for (int i = 0; i < list.count(); ++i) {
            const LineRecord& r = list[i];
            MergeLine& m = out[static_cast<std::size_t>(i)];
            m.text = r.text;
            m.length = r.length;
            m.origin = i;
            m.breakKind = r.breakKind;
            m.home = static_cast<std::uint8_t>(SideIndex(s));
        }
    }
    budget_ = std::max(kMinHistoryBudget, sizeof(MergeLine) * (lines_[Side::Left].size() +
                                                               lines_[Side::Right].size()));
    active_ = true;
}

bool MergeSides::blockAt(const ResultArrays& result, int row, int& first, int& last) {
    if (row < 0 || row >= result.rowCount() || !Changed(result, row))
        return false;
    first = last = row;
    while (first > 0 && Changed(result, first - 1))
        --first;
    while (last + 1 < result.rowCount() && Changed(result, last + 1))
        ++last;
    return true;
}

// The lines a block shows as their own on each side (a ghost row stands for a line
// shown in its own place elsewhere, a filler for none): those of the other side replace
// those of side `to`. A side's own lines in a block are consecutive in its file.
MergeSides::BlockCopy MergeSides::planCopy(const ResultArrays& result, int first, int last,
                                           Side to) const {
    const Side from = OtherSide(to);
    BlockCopy plan;
    plan.from = -1;
    plan.at = -1;
    const std::vector<ResultRow>& src = RowsOf(result, from);
    const std::vector<ResultRow>& dst = RowsOf(result, to);
    for (int r = first; r <= last; ++r) {
        const ResultRow& s = src[static_cast<std::size_t>(r)];
        if (s.status == OwnRowStatus(from)) {
            if (plan.from < 0)
                plan.from = s.lineIndex;
            ++plan.count;
        }
        const ResultRow& d = dst[static_cast<std::size_t>(r)];
        if (d.status == OwnRowStatus(to)) {
            if (plan.at < 0)
                plan.at = d.lineIndex;
            ++plan.removed;
        }
    }
    if (plan.at < 0) // the row before a block is the same on both sides
        plan.at = first > 0 ? dst[static_cast<std::size_t>(first - 1)].lineIndex + 1 : 0;
    if (plan.from < 0)
        plan.from = 0;
    return plan;
}

MergeSplice MergeSides::makeSplice(const BlockCopy& plan, Side to) const {
    const std::vector<MergeLine>& dst = lines_[to];
    const std::vector<MergeLine>& src = lines_[OtherSide(to)];
    MergeSplice splice;
    splice.at = plan.at;
    splice.removed.assign(dst.begin() + plan.at, dst.begin() + plan.at + plan.removed);
    splice.inserted.assign(src.begin() + plan.from, src.begin() + plan.from + plan.count);
    // A copied line takes the line end of the side it lands in.
    if (style_[to] != 0)
        for (MergeLine& l : splice.inserted)
            if (l.breakKind != 0)
                l.breakKind = static_cast<std::uint8_t>(style_[to]);
    return splice;
}

bool MergeSides::copyBlock(const ResultArrays& result, int row, Side to) {
    int first = 0, last = 0;
    if (!active_ || !blockAt(result, row, first, last))
        return false;
    MergeStep step;
    step.side = to;
    step.splices.push_back(makeSplice(planCopy(result, first, last, to), to));
    push(std::move(step));
    return true;
}

int MergeSides::copyAll(const ResultArrays& result, Side to) {
    if (!active_)
        return 0;
    MergeStep step;
    step.side = to;
    for (int row = 0; row < result.rowCount(); ++row) {
        int first = 0, last = 0;
        if (!blockAt(result, row, first, last))
            continue;
        step.splices.push_back(makeSplice(planCopy(result, first, last, to), to));
        row = last;
    }
    const int blocks = static_cast<int>(step.splices.size());
    if (blocks > 0)
        push(std::move(step));
    return blocks;
}

// Rebuilds the side with each splice's range replaced. Going forward the ranges are
// counted before the step; going back, after it, where each earlier splice has moved
// the later ones by what it added.
void MergeSides::apply(Side side, const std::vector<MergeSplice>& splices, bool forward) {
    std::vector<MergeLine>& lines = lines_[side];
    if (splices.size() == 1) {
        const MergeSplice& s = splices.front();
        const std::vector<MergeLine>& out = forward ? s.removed : s.inserted;
        const std::vector<MergeLine>& in = forward ? s.inserted : s.removed;
        auto at = lines.begin() + s.at;
        lines.erase(at, at + static_cast<std::ptrdiff_t>(out.size()));
        lines.insert(lines.begin() + s.at, in.begin(), in.end());
        return;
    }
    std::vector<MergeLine> rebuilt;
    std::size_t next = 0;
    long shift = 0;
    for (const MergeSplice& s : splices) {
        const std::vector<MergeLine>& out = forward ? s.removed : s.inserted;
        const std::vector<MergeLine>& in = forward ? s.inserted : s.removed;
        const std::size_t at = static_cast<std::size_t>(s.at + (forward ? 0 : shift));
        rebuilt.insert(rebuilt.end(), lines.begin() + static_cast<std::ptrdiff_t>(next),
                       lines.begin() + static_cast<std::ptrdiff_t>(at));
        rebuilt.insert(rebuilt.end(), in.begin(), in.end());
        next = at + out.size();
        shift += static_cast<long>(s.inserted.size()) - static_cast<long>(s.removed.size());
    }
    rebuilt.insert(rebuilt.end(), lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    lines.swap(rebuilt);
}

std::size_t MergeSides::stepBytes(const MergeStep& step) {
    std::size_t n = sizeof(MergeStep);
    for (const MergeSplice& s : step.splices)
        n += sizeof(MergeSplice) + sizeof(MergeLine) * (s.removed.size() + s.inserted.size());
    return n;
}

void MergeSides::push(MergeStep step) {
    for (const MergeStep& r : redo_)
        historyBytes_ -= stepBytes(r);
    redo_.clear();
    step.id = nextId_++;
    apply(step.side, step.splices, true);
    current_[step.side] = step.id;
    historyBytes_ += stepBytes(step);
    undo_.push_back(std::move(step));
    while (historyBytes_ > budget_ && undo_.size() > 1)
        dropOldest();
}

void MergeSides::dropOldest() {
    const MergeStep& oldest = undo_.front();
    dropped_[oldest.side] = oldest.id;
    historyBytes_ -= stepBytes(oldest);
    undo_.erase(undo_.begin());
}

std::uint64_t MergeSides::lastStepOf(Side side) const {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
        if (it->side == side)
            return it->id;
    return dropped_[side];
}

bool MergeSides::undo(Side* changed) {
    if (undo_.empty())
        return false;
    MergeStep step = std::move(undo_.back());
    undo_.pop_back();
    apply(step.side, step.splices, false);
    current_[step.side] = lastStepOf(step.side);
    if (changed)
        *changed = step.side;
    redo_.push_back(std::move(step));
    return true;
}

bool MergeSides::redo(Side* changed) {
    if (redo_.empty())
        return false;
    MergeStep step = std::move(redo_.back());
    redo_.pop_back();
    apply(step.side, step.splices, true);
    current_[step.side] = step.id;
    if (changed)
        *changed = step.side;
    undo_.push_back(std::move(step));
    return true;
}

int MergeSides::breakForSave(Side side, int k) const {
    const std::vector<MergeLine>& lines = lines_[side];
    const int own = lines[static_cast<std::size_t>(k)].breakKind;
    const int style = own != 0 ? own : style_[side] != 0 ? style_[side] : 3;
    if (k + 1 < static_cast<int>(lines.size()))
        return style;
    // The last line ends as the file did; a side that was empty keeps what came in.
    return finalBreak_[side] == 0 ? 0 : finalBreak_[side] == 1 ? style : own;
}

void MergeSides::markSaved(Side side, const TextSource& written) {
    std::vector<MergeLine>& lines = lines_[side];
    const std::uint16_t gen = ++generation_[side];
    const int n = static_cast<int>(lines.size());
    for (int k = 0; k < n; ++k) {
        MergeLine& l = lines[static_cast<std::size_t>(k)];
        l.breakKind = static_cast<std::uint8_t>(breakForSave(side, k));
        l.home = static_cast<std::uint8_t>(SideIndex(side));
        l.origin = k;
        l.generation = gen;
    }
    source_[side] = written;
    fileLines_[side] = n;
    finalBreak_[side] = n == 0 ? -1 : lines.back().breakKind != 0 ? 1 : 0;
    markInText_[side] = n > 0 && StartsWithMark(written, lines.front().view());
    clean_[side] = current_[side];
}

} // namespace vel

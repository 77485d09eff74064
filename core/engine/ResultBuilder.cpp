#include "core/engine/ResultBuilder.h"

#include "core/engine/BlockAssembly.h"
#include "core/engine/Prefetch.h"
#include "core/engine/RowSource.h"
#include "core/text/HexDigits.h"

#include <algorithm>

#include <cstring>
#include <string>

namespace vel {
namespace {

constexpr int kHexWidth = 48;

// One line as a block shows it: its text and break, and (text analysis) its partner's.
struct Source {
    const char* text = nullptr;
    std::int32_t length = 0;
    int breakKind = 0;
};

Source SourceOf(const LineRecord& r) {
    return {r.text, r.length, r.breakKind};
}

class RowBuilder {
public:
    RowBuilder(LineList& list1, LineList& list2, bool binary, ResultArrays& out)
        : lists_{&list1, &list2}, binary_(binary), out_(out) {}

    void add(const LineRange& block);
    void finish(int lastKind) {
        if (lastKind == kRangeOnly1 || lastKind == kRangeOnly2)
            flush();
    }

private:
    void items(const LineRange& block);
    void oneSided(const LineRange& block, bool left);
    void twoSided(const LineRange& block);
    void flush();
    void fillers(bool left, int count);

    // A binary block's rows on one side: one run of the block's folded bytes.
    void binaryRun(Side side, int status, int lineNo);
    std::int32_t sideRows(Side side) const {
        return static_cast<std::int32_t>(binary_ ? binaryRows_[side] : out_.rows[side].size());
    }

    LineList* lists_[2];
    bool binary_;
    ResultArrays& out_;
    int pendLeft_ = -1, pendRight_ = -1;
    // The current block: its lines X in its own list (text) or its bytes folded 16 a
    // row (binary); a line's partner Y is read from the other list.
    const LineList* own_ = nullptr;
    const LineList* other_ = nullptr;
    int file_ = 0;
    int first_ = 0, count_ = 0, lastBytes_ = 0;
    int span_ = 0; // last.lineNo - first.lineNo + 1
    PerSide<int> binaryRows_{};

    Source x(int j) const { return SourceOf((*own_)[first_ + j]); }
    // The partner's text, or null when there is none.
    const LineRecord* y(int j) const {
        int partner = (*own_)[first_ + j].partner;
        return partner == kNoLine ? nullptr : &(*other_)[partner];
    }
};

void RowBuilder::items(const LineRange& block) {
    file_ = BlockFile(block.kind);
    own_ = lists_[file_];
    other_ = lists_[1 - file_];
    first_ = block.first;
    if (binary_) {
        const int bytes = std::max(block.last - block.first + 1, 0);
        count_ = (bytes + kBinaryRowBytes - 1) / kBinaryRowBytes;
        lastBytes_ = bytes - kBinaryRowBytes * (count_ - 1);
        // The rows' first bytes are 16 apart: their line numbers (ByteList::lineNo) too.
        span_ = count_ == 0 ? 0 : kBinaryRowBytes * (count_ - 1) + 1;
        return;
    }
    span_ = count_ = block.last - block.first + 1;
}

void RowBuilder::binaryRun(Side side, int status, int lineNo) {
    if (count_ == 0)
        return;
    BinaryRowRun run;
    run.firstRow = binaryRows_[side];
    run.count = count_;
    run.firstByte = first_;
    run.lineNo = lineNo; // the block's; renumbered once every row is in place
    run.status = static_cast<std::int8_t>(status);
    run.file = static_cast<std::int8_t>(file_);
    run.lastBytes = static_cast<std::uint8_t>(lastBytes_);
    out_.binaryRows.runs[side].push_back(run);
    binaryRows_[side] += count_;
}

void RowBuilder::fillers(bool left, int count) {
    if (binary_) {
        const Side side = left ? Side::Left : Side::Right;
        BinaryRowRun run;
        run.firstRow = binaryRows_[side];
        run.count = count;
        run.status = static_cast<std::int8_t>(left ? kRowFiller1 : kRowFiller2);
        out_.binaryRows.runs[side].push_back(run);
        binaryRows_[side] += count;
        return;
    }
    ResultRow filler;
    filler.status = left ? kRowFiller1 : kRowFiller2;
    std::vector<ResultRow>& rows = left ? out_.rows[Side::Left] : out_.rows[Side::Right];
    rows.insert(rows.end(), static_cast<std::size_t>(count), filler);
}

void RowBuilder::flush() {
    if (pendRight_ == -1 && pendLeft_ > 0)
        fillers(false, pendLeft_);
    if (pendLeft_ == -1 && pendRight_ > 0)
        fillers(true, pendRight_);
}

ResultRow MakeRow(const Source& s, int lineNo, int status) {
    ResultRow row;
    row.text = s.text;
    row.length = s.length;
    row.lineNo = lineNo;
    row.lineIndex = lineNo - 1;
    row.status = status;
    row.breakKind = s.breakKind;
    return row;
}

void RowBuilder::oneSided(const LineRange& block, bool left) {
    int n = left ? block.firstLineNo1 : block.firstLineNo2;
    std::vector<ResultBlock>& blocks = left ? out_.blocks[Side::Left] : out_.blocks[Side::Right];
    const Side side = left ? Side::Left : Side::Right;
    blocks.push_back({n, sideRows(side), span_, left ? 1 : 2});
    if (binary_) {
        binaryRun(side, left ? kRowOnly1 : kRowOnly2, n);
    } else {
        std::vector<ResultRow>& rows = out_.rows[side];
        for (int j = 0; j < count_; ++j) {
            rows.push_back(MakeRow(x(j), n, left ? kRowOnly1 : kRowOnly2));
            if (n != 0)
                ++n;
        }
    }
    int k = count_;
    int& mine = left ? pendLeft_ : pendRight_;
    int& theirs = left ? pendRight_ : pendLeft_;
    mine = k;
    if (theirs == -1)
        return;
    // Balance against the other side's pending block: fillers on the shorter side.
    if (theirs > k)
        fillers(left, theirs - k);
    else if (theirs < k)
        fillers(!left, k - theirs);
    pendLeft_ = pendRight_ = -1;
}

void RowBuilder::twoSided(const LineRange& block) {
    flush();
    int leftKind = 0, rightKind = 0, leftStatus = kRowSame, rightStatus = kRowSame;
    if (block.kind == kRangeMoved1) {
        leftKind = leftStatus = kRowOnly1;
        rightKind = rightStatus = kRowGhost;
    } else if (block.kind == kRangeMoved2) {
        leftKind = leftStatus = kRowGhost;
        rightKind = rightStatus = kRowOnly2;
    }
    int n1 = block.firstLineNo1, n2 = block.firstLineNo2;
    out_.blocks[Side::Left].push_back({n1, sideRows(Side::Left), span_, leftKind});
    out_.blocks[Side::Right].push_back({n2, sideRows(Side::Right), span_, rightKind});
    pendLeft_ = pendRight_ = -1;
    if (binary_) {
        // Both sides show the block's own bytes.
        binaryRun(Side::Left, leftStatus, n1);
        binaryRun(Side::Right, rightStatus, n2);
        return;
    }
    const bool moved1 = block.kind == kRangeMoved1;
    for (int j = 0; j < count_; ++j) {
        const Source own = x(j);
        const LineRecord* partner = y(j);
        const Source other = partner ? SourceOf(*partner) : own;
        const Source& leftSrc = moved1 ? own : other;
        const Source& rightSrc = moved1 ? other : own;
        out_.rows[Side::Left].push_back(MakeRow(leftSrc, n1, leftStatus));
        out_.rows[Side::Right].push_back(MakeRow(rightSrc, n2, rightStatus));
        if (n1 != 0)
            ++n1;
        if (n2 != 0)
            ++n2;
    }
}

void RowBuilder::add(const LineRange& block) {
    items(block);
    if (block.kind == kRangeOnly1 || block.kind == kRangeOnly2)
        oneSided(block, block.kind == kRangeOnly1);
    else
        twoSided(block);
}

// Blocks ahead whose first partner record is fetched before its row is made. Where
// lines moved, short blocks pair lines far apart, and each row would otherwise wait on
// a cache miss for its partner's text; within a block the partners run in order.
constexpr std::size_t kPartnerAhead = 16;

// The record of the partner of a block's first line, or null. (The caller prefetches
// it: GCC drops a prefetch within a helper that has no other effect.)
const LineRecord* FirstPartner(const LineRange& block, const LineList& list1,
                               const LineList& list2) {
    if (block.first == kNoLine || block.kind == kRangeOnly1 || block.kind == kRangeOnly2)
        return nullptr;
    const int file = BlockFile(block.kind);
    const LineList& own = file == 0 ? list1 : list2;
    const LineList& other = file == 0 ? list2 : list1;
    const int partner = own[block.first].partner;
    return partner == kNoLine ? nullptr : &other[partner];
}

int LastLineNo(const std::vector<ResultRow>& rows) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->lineNo != -1 && it->status != kRowGhost)
            return it->lineNo;
    return 0;
}

bool IsFiller(int status) {
    return status == kRowFiller1 || status == kRowFiller2;
}

// Offsets and row numbers of one side of a binary result; returns the non-filler rows.
// A row's offset is that of its first byte in the side's file; a ghost's, where the
// bytes stand in the other file, counted on from the first ghost of a run of them.
int RenumberSide(std::vector<BinaryRowRun>& runs) {
    int offset = 0, number = 0, ghost = -1;
    for (BinaryRowRun& run : runs) {
        if (IsFiller(run.status)) {
            ghost = -1;
            continue;
        }
        const int bytes = kBinaryRowBytes * (run.count - 1) + run.lastBytes;
        if (run.status == kRowGhost) {
            if (ghost == -1)
                ghost = run.lineNo - 1;
            run.lineNo = ghost;
            ghost += bytes;
        } else {
            run.lineNo = offset;
            offset += bytes;
            ghost = -1;
        }
        run.lineIndex = number;
        number += run.count;
    }
    return number;
}

// Block counts of a binary result in rows: each block of `kind` takes the next run of
// rows with that status; the array is cut where the rows run out.
void RecountBlocks(std::vector<ResultBlock>& blocks, const std::vector<BinaryRowRun>& runs,
                   int kind) {
    for (ResultBlock& b : blocks)
        b.count = 0;
    std::size_t i = 0;
    int shown = 0; // rows with status 0, kind or ghost seen so far
    auto counts = [&](const BinaryRowRun& r) {
        return r.status == kRowSame || r.status == kind || r.status == kRowGhost;
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (blocks[k].kind != kind)
            continue;
        for (; i < runs.size() && runs[i].status != kind; ++i)
            shown += counts(runs[i]) ? runs[i].count : 0;
        if (i == runs.size()) {
            blocks.resize(k);
            return;
        }
        blocks[k].startLine = shown + 1;
        int rows = 0;
        for (; i < runs.size() && runs[i].status == kind; ++i)
            rows += runs[i].count;
        shown += rows;
        blocks[k].count = rows;
        if (i == runs.size()) {
            blocks.resize(k + 1);
            return;
        }
    }
}

int RowsOf(const std::vector<BinaryRowRun>& runs) {
    return runs.empty() ? 0 : runs.back().firstRow + runs.back().count;
}

// The binary rows of the blocks: their texts are made from the packed bytes when read.
void FinishBinaryRows(LineList& list1, LineList& list2, ResultArrays& out) {
    BinaryRows& rows = out.binaryRows;
    LineList* lists[2] = {&list1, &list2};
    for (int f = 0; f < 2; ++f) {
        lists[f]->bytes().pack();
        rows.files[f] = lists[f]->bytes().data();
    }
    rows.rowCount = RowsOf(rows.runs[Side::Left]);
    out.lineCounts[Side::Left] = RenumberSide(rows.runs[Side::Left]);
    out.lineCounts[Side::Right] = RenumberSide(rows.runs[Side::Right]);
    RecountBlocks(out.blocks[Side::Left], rows.runs[Side::Left], kRowOnly1);
    RecountBlocks(out.blocks[Side::Right], rows.runs[Side::Right], kRowOnly2);
}

} // namespace

void FormatBinaryRowInto(char* out, const unsigned char* bytes, int count) {
    std::memset(out, ' ', kBinaryRowChars);
    for (int i = 0; i < count; ++i) {
        if (i == 8)
            out[3 * i - 1] = '-';
        PutHexByte(bytes[i], out + 3 * i);
        out[kHexWidth + 1 + i] =
            bytes[i] >= 0x20 && bytes[i] <= 0x7D ? static_cast<char>(bytes[i]) : '.';
    }
}

std::string FormatBinaryRow(const unsigned char* bytes, int count) {
    std::string text(kBinaryRowChars, ' ');
    FormatBinaryRowInto(&text[0], bytes, count);
    return text;
}

void BuildResultRows(const RangeList& blocks, LineList& list1, LineList& list2, bool binary,
                     ResultArrays& out) {
    out.clear();
    out.binary = binary;
    if (!binary) {
        // Every row shows a line of one file at its own place, so the files' line
        // counts bound the rows.
        const std::size_t bound =
            static_cast<std::size_t>(list1.count()) + static_cast<std::size_t>(list2.count());
        out.rows[Side::Left].reserve(bound);
        out.rows[Side::Right].reserve(bound);
    }
    // A block adds a block record to one side or to both.
    for (Side side : kBothSides)
        out.blocks[side].reserve(blocks.size());
    RowBuilder builder(list1, list2, binary, out);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (!binary && k + kPartnerAhead < blocks.size())
            if (const LineRecord* ahead = FirstPartner(blocks[k + kPartnerAhead], list1, list2))
                PrefetchRecord(ahead);
        builder.add(blocks[k]);
    }
    if (!blocks.empty())
        builder.finish(blocks.back().kind);
    if (binary) {
        FinishBinaryRows(list1, list2, out);
        return;
    }
    out.lineCounts[Side::Left] = LastLineNo(out.rows[Side::Left]);
    out.lineCounts[Side::Right] = LastLineNo(out.rows[Side::Right]);
}

int CountChangeBlocks(const ResultArrays& result, ChangeCounts& counts) {
    counts = ChangeCounts();
    int blocks = 0;
    bool inside = false;
    const RowSource rows(result);
    PerSide<int> hints{{-1, -1}};
    for (int i = 0; i < result.rowCount(); ++i) {
        int a = rows.status(Side::Left, i, hints[Side::Left]);
        int b = rows.status(Side::Right, i, hints[Side::Right]);
        bool changed = a != 0 || b != 0;
        if (inside && !changed) {
            inside = false;
            ++counts.sameRuns;
        } else if (!inside && changed) {
            inside = true;
            ++blocks;
            if (a == kRowOnly1 && b == kRowOnly2)
                ++counts.changed;
            else if (a == kRowOnly1)
                ++counts.deleted;
            else if (b == kRowOnly2)
                ++counts.added;
        } else if (i == 0 && !changed) {
            ++counts.sameRuns;
        }
    }
    return blocks;
}

} // namespace vel

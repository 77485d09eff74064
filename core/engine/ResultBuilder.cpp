#include "core/engine/ResultBuilder.h"

#include "core/engine/BlockAssembly.h"
#include "core/text/HexDigits.h"

#include <cstring>
#include <string>

namespace vel {
namespace {

constexpr int kBytesPerRow = 16;
constexpr int kHexWidth = 48;
constexpr int kRowWidth = kHexWidth + 1 + kBytesPerRow;

// A folded row's text (FormatBinaryRow) into out[0..kRowWidth).
void FormatBinaryRowInto(char* out, const unsigned char* bytes, int count) {
    std::memset(out, ' ', kRowWidth);
    for (int i = 0; i < count; ++i) {
        if (i == 8)
            out[3 * i - 1] = '-';
        PutHexByte(bytes[i], out + 3 * i);
        out[kHexWidth + 1 + i] =
            bytes[i] >= 0x20 && bytes[i] <= 0x7D ? static_cast<char>(bytes[i]) : '.';
    }
}

// One line as a block shows it: its text and break, and (text analysis) its partner's.
struct Source {
    const char* text = nullptr;
    std::int32_t length = 0;
    int breakKind = 0;
};

Source SourceOf(const LineRecord& r) {
    return {r.text, r.length, r.breakKind};
}

// The folded rows of one binary block: each row's text and the lineNo of its first byte.
struct FoldedRow {
    Source text;
    int lineNo = 0;
};

std::vector<FoldedRow> FoldBlock(const ByteList& list, const LineRange& block, TextArena& arena) {
    std::vector<FoldedRow> rows;
    unsigned char bytes[kBytesPerRow];
    int count = 0, rowLineNo = 0;
    char text[kRowWidth];
    auto finish = [&]() {
        FormatBinaryRowInto(text, bytes, count);
        const char* stored = arena.store(text, kRowWidth);
        rows.push_back({{stored, kRowWidth, 0}, rowLineNo});
        count = 0;
    };
    for (int i = block.first; i <= block.last; ++i) {
        if (count == 0)
            rowLineNo = ByteList::lineNo(i);
        bytes[count++] = list.byteAt(i);
        if (count == kBytesPerRow)
            finish();
    }
    if (count > 0)
        finish();
    return rows;
}

class RowBuilder {
public:
    RowBuilder(LineList& list1, LineList& list2, bool binary, TextArena& arena, ResultArrays& out)
        : lists_{&list1, &list2}, binary_(binary), arena_(arena), out_(out) {}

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

    LineList* lists_[2];
    bool binary_;
    TextArena& arena_;
    ResultArrays& out_;
    int pendLeft_ = -1, pendRight_ = -1;
    // The current block: its lines X in its own list (text) or its folded rows
    // (binary); a line's partner Y is read from the other list.
    const LineList* own_ = nullptr;
    const LineList* other_ = nullptr;
    int first_ = 0, count_ = 0;
    std::vector<Source> folded_;
    int span_ = 0; // last.lineNo - first.lineNo + 1

    Source x(int j) const {
        return binary_ ? folded_[static_cast<std::size_t>(j)] : SourceOf((*own_)[first_ + j]);
    }
    // The partner's text, or null when there is none (binary rows have none).
    const LineRecord* y(int j) const {
        if (binary_)
            return nullptr;
        int partner = (*own_)[first_ + j].partner;
        return partner == kNoLine ? nullptr : &(*other_)[partner];
    }
};

void RowBuilder::items(const LineRange& block) {
    own_ = lists_[BlockFile(block.kind)];
    other_ = lists_[1 - BlockFile(block.kind)];
    first_ = block.first;
    if (binary_) {
        std::vector<FoldedRow> rows = FoldBlock(own_->bytes(), block, arena_);
        folded_.clear();
        for (const FoldedRow& r : rows)
            folded_.push_back(r.text);
        span_ = rows.empty() ? 0 : rows.back().lineNo - rows.front().lineNo + 1;
        count_ = static_cast<int>(folded_.size());
        return;
    }
    span_ = count_ = block.last - block.first + 1;
}

void RowBuilder::fillers(bool left, int count) {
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
    std::vector<ResultRow>& rows = left ? out_.rows[Side::Left] : out_.rows[Side::Right];
    blocks.push_back({n, static_cast<std::int32_t>(rows.size()), span_, left ? 1 : 2});
    for (int j = 0; j < count_; ++j) {
        rows.push_back(MakeRow(x(j), n, left ? kRowOnly1 : kRowOnly2));
        if (n != 0)
            ++n;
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
    out_.blocks[Side::Left].push_back(
        {n1, static_cast<std::int32_t>(out_.rows[Side::Left].size()), span_, leftKind});
    out_.blocks[Side::Right].push_back(
        {n2, static_cast<std::int32_t>(out_.rows[Side::Right].size()), span_, rightKind});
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
    pendLeft_ = pendRight_ = -1;
}

void RowBuilder::add(const LineRange& block) {
    items(block);
    if (block.kind == kRangeOnly1 || block.kind == kRangeOnly2)
        oneSided(block, block.kind == kRangeOnly1);
    else
        twoSided(block);
}

int LastLineNo(const std::vector<ResultRow>& rows) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->lineNo != -1 && it->status != kRowGhost)
            return it->lineNo;
    return 0;
}

// Bytes shown by a folded row: the hexadecimal part ends at the first double blank.
int RowBytes(const ResultRow& row) {
    const char* gap = row.text ? std::strstr(row.text, "  ") : nullptr;
    return gap ? static_cast<int>((gap - row.text) + 1) / 3 : 0;
}

// Offsets and row numbers of one side of a binary result; returns the non-filler rows.
int RenumberSide(std::vector<ResultRow>& rows) {
    int offset = 0, number = 0, ghost = -1;
    for (ResultRow& row : rows) {
        if (row.status == kRowFiller1 || row.status == kRowFiller2) {
            ghost = -1;
            continue;
        }
        int v = RowBytes(row);
        if (row.status == kRowGhost) {
            if (ghost == -1)
                ghost = row.lineNo - 1;
            row.lineNo = ghost;
            ghost += v;
        } else {
            row.lineNo = offset;
            offset += v;
            ghost = -1;
        }
        row.lineIndex = number++;
    }
    return number;
}

// Block counts of a binary result in rows: each block of `kind` takes the next run of
// rows with that status; the array is cut where the rows run out.
void RecountBlocks(std::vector<ResultBlock>& blocks, const std::vector<ResultRow>& rows, int kind) {
    for (ResultBlock& b : blocks)
        b.count = 0;
    std::size_t i = 0;
    int shown = 0; // rows with status 0, kind or ghost seen so far
    auto counts = [&](const ResultRow& r) {
        return r.status == kRowSame || r.status == kind || r.status == kRowGhost;
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (blocks[k].kind != kind)
            continue;
        while (i < rows.size() && rows[i].status != kind)
            shown += counts(rows[i++]) ? 1 : 0;
        if (i == rows.size()) {
            blocks.resize(k);
            return;
        }
        blocks[k].startLine = shown + 1;
        int run = 0;
        while (i < rows.size() && rows[i].status == kind) {
            ++run;
            ++shown;
            ++i;
        }
        blocks[k].count = run;
        if (i == rows.size()) {
            blocks.resize(k + 1);
            return;
        }
    }
}

} // namespace

std::string FormatBinaryRow(const unsigned char* bytes, int count) {
    std::string text(kRowWidth, ' ');
    FormatBinaryRowInto(&text[0], bytes, count);
    return text;
}

void BuildResultRows(const RangeList& blocks, LineList& list1, LineList& list2, bool binary,
                     TextArena& rowTexts, ResultArrays& out) {
    out.clear();
    // Every row shows a line of one file at its own place, so the files' line counts
    // bound the rows; binary rows mostly hold 16 bytes (the arrays grow past a guess).
    std::size_t bound =
        static_cast<std::size_t>(list1.count()) + static_cast<std::size_t>(list2.count());
    if (binary)
        bound = (static_cast<std::size_t>(list1.bytes().count()) +
                 static_cast<std::size_t>(list2.bytes().count())) /
                    8 +
                16;
    out.rows[Side::Left].reserve(bound);
    out.rows[Side::Right].reserve(bound);
    RowBuilder builder(list1, list2, binary, rowTexts, out);
    for (const LineRange& block : blocks)
        builder.add(block);
    if (!blocks.empty())
        builder.finish(blocks.back().kind);
    if (!binary) {
        out.lineCounts[Side::Left] = LastLineNo(out.rows[Side::Left]);
        out.lineCounts[Side::Right] = LastLineNo(out.rows[Side::Right]);
        return;
    }
    out.lineCounts[Side::Left] = RenumberSide(out.rows[Side::Left]);
    out.lineCounts[Side::Right] = RenumberSide(out.rows[Side::Right]);
    RecountBlocks(out.blocks[Side::Left], out.rows[Side::Left], kRowOnly1);
    RecountBlocks(out.blocks[Side::Right], out.rows[Side::Right], kRowOnly2);
}

int CountChangeBlocks(const ResultArrays& result, ChangeCounts& counts) {
    counts = ChangeCounts();
    int blocks = 0;
    bool inside = false;
    for (int i = 0; i < result.rowCount(); ++i) {
        int a = result.rows[Side::Left][static_cast<std::size_t>(i)].status;
        int b = result.rows[Side::Right][static_cast<std::size_t>(i)].status;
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

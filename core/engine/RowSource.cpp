#include "core/engine/RowSource.h"

#include "core/engine/ResultBuilder.h"

#include <algorithm>

namespace vel {

RowSource::RowSource(const ResultArrays& result) : count_(result.rowCount()) {
    if (result.binary)
        binary_ = &result.binaryRows;
    else
        records_ = {{result.rows[Side::Left].data(), result.rows[Side::Right].data()}};
}

const BinaryRowRun& RowSource::runOf(Side side, int row, int& hint) const {
    const std::vector<BinaryRowRun>& runs = binary_->runs[side];
    const int n = static_cast<int>(runs.size());
    auto holds = [&](int k) {
        const BinaryRowRun& r = runs[static_cast<std::size_t>(k)];
        return row >= r.firstRow && row - r.firstRow < r.count;
    };
    if (hint >= 0 && hint < n) {
        if (holds(hint))
            return runs[static_cast<std::size_t>(hint)];
        if (hint + 1 < n && holds(hint + 1))
            return runs[static_cast<std::size_t>(++hint)];
    }
    // The last run that starts at or before the row.
    auto it = std::upper_bound(runs.begin(), runs.end(), row,
                               [](int r, const BinaryRowRun& run) { return r < run.firstRow; });
    hint = static_cast<int>(it - runs.begin()) - 1;
    return runs[static_cast<std::size_t>(hint)];
}

ResultRow RowSource::binaryRow(const BinaryRowRun& run, Side side, int row) const {
    ResultRow r;
    r.status = run.status;
    if (run.lastBytes == 0)
        return r;
    const int k = row - run.firstRow;
    r.lineNo = run.lineNo + kBinaryRowBytes * k;
    r.lineIndex = run.lineIndex + k;
    r.length = kBinaryRowChars;
    const std::vector<bool>& selected = binary_->selected[side];
    r.selected = static_cast<std::size_t>(row) < selected.size() && selected[row] ? 1 : 0;
    return r;
}

int RowSource::status(Side side, int row) const {
    int hint = -1;
    return status(side, row, hint);
}

int RowSource::status(Side side, int row, int& hint) const {
    return binary_ ? runOf(side, row, hint).status : records_[side][row].status;
}

ResultRow RowSource::rowWithoutText(Side side, int row) const {
    int hint = -1;
    return rowWithoutText(side, row, hint);
}

ResultRow RowSource::rowWithoutText(Side side, int row, int& hint) const {
    return binary_ ? binaryRow(runOf(side, row, hint), side, row) : records_[side][row];
}

ResultRow RowSource::row(Side side, int row, RowText& text) const {
    if (!binary_)
        return records_[side][row];
    const BinaryRowRun& run = runOf(side, row, text.run);
    ResultRow r = binaryRow(run, side, row);
    if (run.lastBytes == 0)
        return r;
    const int k = row - run.firstRow;
    const int bytes = k + 1 == run.count ? run.lastBytes : kBinaryRowBytes;
    FormatBinaryRowInto(text.chars, binary_->files[run.file] + run.firstByte + kBinaryRowBytes * k,
                        bytes);
    text.chars[kBinaryRowChars] = '\0';
    r.text = text.chars;
    return r;
}

std::uint32_t RowSource::largestNumber() const {
    std::uint32_t largest = 0;
    for (Side side : kBothSides) {
        if (!binary_) {
            for (int i = 0; i < count_; ++i)
                if (records_[side][i].lineNo != -1)
                    largest =
                        std::max(largest, static_cast<std::uint32_t>(records_[side][i].lineNo));
            continue;
        }
        for (const BinaryRowRun& run : binary_->runs[side])
            if (run.lastBytes != 0)
                largest = std::max(largest, static_cast<std::uint32_t>(
                                                run.lineNo + kBinaryRowBytes * (run.count - 1)));
    }
    return largest;
}

int RowSource::findLineNo(Side side, int lineNo) const {
    if (!binary_) {
        for (int i = 0; i < count_; ++i)
            if (records_[side][i].lineNo == lineNo)
                return i;
        return -1;
    }
    for (const BinaryRowRun& run : binary_->runs[side]) {
        if (run.lastBytes == 0) {
            if (lineNo == -1)
                return run.firstRow;
            continue;
        }
        if (lineNo < run.lineNo)
            continue;
        const long long k = (static_cast<long long>(lineNo) - run.lineNo) / kBinaryRowBytes;
        if (k < run.count && run.lineNo + kBinaryRowBytes * k == lineNo)
            return run.firstRow + static_cast<int>(k);
    }
    return -1;
}

void ResultArrays::setSelected(Side side, int row, bool on) {
    if (row < 0 || row >= rowCount())
        return;
    if (!binary) {
        rows[side][static_cast<std::size_t>(row)].selected = on ? 1 : 0;
        return;
    }
    std::vector<bool>& flags = binaryRows.selected[side];
    if (flags.empty() && !on)
        return;
    flags.resize(static_cast<std::size_t>(rowCount()));
    flags[static_cast<std::size_t>(row)] = on;
}

void ResultArrays::clearSelection(Side side) {
    for (ResultRow& r : rows[side])
        r.selected = 0;
    binaryRows.selected[side].clear();
}

bool ResultArrays::hasSelection(Side side) const {
    for (const ResultRow& r : rows[side])
        if (r.selected)
            return true;
    const std::vector<bool>& flags = binaryRows.selected[side];
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

} // namespace vel

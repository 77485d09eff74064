#pragma once
// Which rows a report shows, in parts of kReportPartRows: every row, or the changed rows
// with some rows of context around each run of them and, for each stretch left out, a
// row that says how many. Kept as the shown intervals only (one per run of changes),
// so that a part is made without looking at the rows of any other.

#include "core/output/OrderedParts.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vel {

class RowWindow {
public:
    struct Interval {
        int begin, end; // rows [begin, end)
    };

    RowWindow(int rowCount, std::vector<Interval> shown)
        : rows_(rowCount), shown_(std::move(shown)) {}

    int partCount() const { return (rows_ + kReportPartRows - 1) / kReportPartRows; }

    // Calls row(i) for each row of part k that is shown and, in their places,
    // gap(count) for each stretch of rows left out that ends in this part.
    template <typename Row, typename Gap> void part(int k, Row row, Gap gap) const {
        const int from = k * kReportPartRows;
        const int to = std::min(rows_, from + kReportPartRows);
        auto it = std::lower_bound(shown_.begin(), shown_.end(), from,
                                   [](const Interval& s, int at) { return s.end <= at; });
        int before = it == shown_.begin() ? 0 : std::prev(it)->end;
        for (; it != shown_.end() && it->begin < to; ++it) {
            if (it->begin > before && it->begin - 1 >= from)
                gap(it->begin - before);
            for (int i = std::max(it->begin, from); i < std::min(it->end, to); ++i)
                row(i);
            before = it->end;
        }
        if (it == shown_.end() && before < rows_ && rows_ - 1 >= from && rows_ - 1 < to)
            gap(rows_ - before);
    }

private:
    int rows_;
    std::vector<Interval> shown_;
};

inline RowWindow WholeRowWindow(int rowCount) {
    return RowWindow(rowCount, {{0, rowCount}});
}

// The changed rows (changed(i) true) with `context` rows before and after each run.
RowWindow ChangedRowWindow(int rowCount, int context, const std::function<bool(int)>& changed);

} // namespace vel

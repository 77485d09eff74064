#include "gui/views/DirColumnFit.h"

#include "core/folders/DirItem.h"
#include "gui/framework/QtText.h"
#include "gui/views/DirRowDelegate.h"
#include "gui/views/DirRowsModel.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace vel {
namespace {
// The rows whose texts are measured in the columns other than Name.
constexpr int kSampledRows = 1000;
// The longest names (by bytes) measured in pixels.
constexpr std::size_t kLongestNames = 16;
// Room around a text as the row delegate draws it: the Name column 2 pixels in on
// each side, the others 6.
constexpr int kNamePadding = 10;
constexpr int kCellPadding = 14;
// Room around a title: the header's margins and the sort arrow.
constexpr int kTitlePadding = 28;

// The Name column: the text and, in tree mode, the indent and expander before it.
int NameNeed(const DirRowsModel& rows, const QFontMetrics& cells, int rowHeight) {
    const bool tree = rows.TreeMode();
    const auto indent = [&](int r) {
        return tree ? DirRowDelegate::IndentOf(QRect(0, 0, 1, rowHeight), rows.Depth(r)) : 0;
    };
    // The rows are ranked by a guess at their width (bytes at the average advance), and
    // the widest guesses measured.
    std::vector<std::pair<long, int>> longest;
    longest.reserve(static_cast<std::size_t>(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const CDirItem* item = rows.Record(r);
        const long bytes = item ? static_cast<long>(item->Name.size()) : 0;
        longest.emplace_back(bytes * cells.averageCharWidth() + indent(r), r);
    }
    const std::size_t keep = std::min(kLongestNames, longest.size());
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(keep),
                      longest.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    int need = 0;
    for (std::size_t i = 0; i < keep; ++i) {
        const int r = longest[i].second;
        need = std::max(need, indent(r) + cells.horizontalAdvance(ToQt(rows.ShownText(r, 0))));
    }
    return need + kNamePadding;
}

} // namespace

FolderColumnWidths MeasureFolderColumns(const DirRowsModel& rows, const QFontMetrics& cells,
                                        const QFontMetrics& titles, int rowHeight) {
    FolderColumnWidths need{};
    need[0] = NameNeed(rows, cells, rowHeight);
    const int sampled = std::min(rows.rowCount(), kSampledRows);
    for (int c = 1; c < kFolderColumns; ++c) {
        int widest = 0;
        for (int r = 0; r < sampled; ++r)
            widest = std::max(widest, cells.horizontalAdvance(ToQt(rows.ShownText(r, c))));
        need[c] = widest == 0 ? 0 : widest + kCellPadding;
    }
    for (int c = 0; c < kFolderColumns; ++c)
        need[c] = std::max(need[c],
                           titles.horizontalAdvance(DirRowsModel::ColumnTitle(c)) + kTitlePadding);
    return need;
}

FolderColumnWidths FitFolderColumns(const FolderColumnWidths& needed,
                                    const FolderColumnWidths& current,
                                    const FolderColumnsStored& stored, int room, int nameFloor) {
    FolderColumnWidths out{};
    for (int c = 0; c < kFolderColumns; ++c)
        out[c] = stored[c] || current[c] == 0 ? current[c] : needed[c];
    if (stored[0] || current[0] == 0)
        return out;
    const int total = std::accumulate(out.begin(), out.end(), 0);
    if (total > room)
        out[0] = std::max(std::min(nameFloor, needed[0]), out[0] - (total - room));
    return out;
}

} // namespace vel

#include "core/output/RowWindow.h"

namespace vel {

RowWindow ChangedRowWindow(int rowCount, int context, const std::function<bool(int)>& changed) {
    context = std::max(context, 0);
    std::vector<RowWindow::Interval> shown;
    for (int i = 0; i < rowCount;) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        int end = i;
        while (end < rowCount && changed(end))
            ++end;
        const int begin = std::max(0, i - context);
        const int stop =
            static_cast<int>(std::min<long>(rowCount, static_cast<long>(end) + context));
        if (!shown.empty() && begin <= shown.back().end)
            shown.back().end = stop;
        else
            shown.push_back({begin, stop});
        i = end;
    }
    return RowWindow(rowCount, std::move(shown));
}

} // namespace vel

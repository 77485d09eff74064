#include "core/output/PatchLines.h"

#include <cstring>

namespace vel {

PatchLines::PatchLines(std::string_view bytes) : bytes_(bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        p = lf ? lf + 1 : end;
        ends_.push_back(static_cast<std::uint64_t>(p - bytes.data()));
    }
}

std::vector<SharedRun> EqualSpans(const RawLines& file1, const RawLines& file2,
                                  const ResultRow* rows1, const ResultRow* rows2, int rowCount) {
    std::vector<SharedRun> spans;
    int last1 = -1, last2 = -1;
    for (int i = 0; i < rowCount; ++i) {
        const ResultRow& r1 = rows1[i];
        const ResultRow& r2 = rows2[i];
        if (r1.status != kRowSame || r2.status != kRowSame)
            continue;
        const int l1 = r1.lineIndex, l2 = r2.lineIndex;
        if (l1 <= last1 || l2 <= last2 || l1 >= file1.count() || l2 >= file2.count())
            continue;
        const std::string_view t1 = file1.line(l1), t2 = file2.line(l2);
        if (t1 != t2)
            continue;
        last1 = l1;
        last2 = l2;
        const std::uint64_t from1 = static_cast<std::uint64_t>(t1.data() - file1.bytes.data());
        const std::uint64_t from2 = static_cast<std::uint64_t>(t2.data() - file2.bytes.data());
        if (!spans.empty() && spans.back().from1 + spans.back().length == from1 &&
            spans.back().from2 + spans.back().length == from2)
            spans.back().length += t1.size();
        else
            spans.push_back({from1, from2, t1.size()});
    }
    return spans;
}

std::vector<PatchRange> PatchChanges(const PatchLines& a, const PatchLines& b,
                                     const std::vector<SharedRun>& spans) {
    std::vector<PatchRange> changes;
    std::int64_t next1 = 0, next2 = 0; // the first lines not yet kept or changed
    auto keep = [&](std::int64_t i, std::int64_t j) {
        if (i > next1 || j > next2)
            changes.push_back({next1, i, next2, j});
        next1 = i + 1;
        next2 = j + 1;
    };
    std::int64_t i = 0, j = 0;
    for (const SharedRun& s : spans) {
        const std::uint64_t end1 = s.from1 + s.length;
        while (i < a.count() && a.start(i) < s.from1)
            ++i;
        for (; i < a.count() && a.end(i) <= end1; ++i) {
            const std::uint64_t start2 = a.start(i) - s.from1 + s.from2;
            while (j < b.count() && b.start(j) < start2)
                ++j;
            if (j < b.count() && b.start(j) == start2 && b.end(j) == a.end(i) - s.from1 + s.from2)
                keep(i, j);
        }
    }
    if (next1 < a.count() || next2 < b.count())
        changes.push_back({next1, a.count(), next2, b.count()});
    return changes;
}

} // namespace vel

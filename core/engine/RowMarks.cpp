#include "core/engine/RowMarks.h"

#include "core/engine/ChangedCharacters.h"

#include <string_view>

namespace vel {

bool RowHasCharMarks(const ResultRow& r1, const ResultRow& r2) {
    return r1.status == kRowOnly1 && r2.status == kRowOnly2 && r1.lineNo != -1 && r2.lineNo != -1;
}

const CharDiff* RowMarkCache::Marks(int row, const ResultRow& r1, const ResultRow& r2,
                                    const CompareOptions& o) {
    if (!RowHasCharMarks(r1, r2))
        return nullptr;
    auto it = rows_.find(row);
    if (it != rows_.end() && it->second.text1 == r1.text && it->second.text2 == r2.text)
        return &it->second.marks;
    if (rows_.size() >= kMaxRows)
        rows_.clear();
    Entry& e = rows_[row];
    e.text1 = r1.text;
    e.text2 = r2.text;
    e.marks = ChangedCharacters(r1.view(), r2.view(), o);
    return &e.marks;
}

} // namespace vel

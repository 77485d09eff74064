#include "core/engine/LineFiltering.h"

#include "core/engine/LineEquality.h"

namespace vel {

FilterResult FilterLines(LineList& list, const CompareOptions& o, const std::atomic<bool>* abort) {
    FilterResult result;
    LineFilterSet::Scratch scratch;
    FilteredLine out;
    for (int i = 0; i < list.count(); ++i) {
        if (i % kFilterAbortBlock == 0 && abort && abort->load(std::memory_order_relaxed)) {
            result.outcome = FilterOutcome::Aborted;
            return result;
        }
        o.lineFilters->apply(list[i].view(), scratch, out);
        if (out.verdict == FilterVerdict::TooComplex) {
            result.outcome = FilterOutcome::TooComplex;
            result.line = i;
            result.filter = out.filter;
            return result;
        }
        if (out.verdict == FilterVerdict::Ignored)
            list.setComparedText(i, std::string_view(), kFilterIgnored);
        else if (out.changed)
            list.setComparedText(i, out.text, kFilterReduced);
        const std::string_view v = list.comparedView(i);
        list[i].hash = TextHash(v.data(), v.size(), o);
        list[i].hashReady = 1;
    }
    return result;
}

std::string FilterLimitMessage(const FilterResult& r, int sideNumber) {
    return "Abort Compare : line filter " + std::to_string(r.filter + 1) +
           " needs too much work on line " + std::to_string(r.line + 1) + " of [" +
           std::to_string(sideNumber) + "].";
}

std::string FilterErrorMessage(const LineFilterError& e) {
    return "Abort Compare : invalid line filter, " + DescribeLineFilterError(e);
}

} // namespace vel

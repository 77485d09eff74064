#include "core/engine/CompareOptions.h"

#include "core/settings/Settings.h"
#include "core/text/CodePage.h"

#include <cstring>

namespace vel {

int CompareOptions::contextDepth() const {
    // Fine-2 and Fine-3 look one and two lines further than the others.
    const int base = analysisType == AnalysisType::Fine2   ? 3
                     : analysisType == AnalysisType::Fine3 ? 4
                                                           : 2;
    return base + (accordingRatio - 10) / 5;
}

CompareOptions MakeCompareOptions(const VelSettings& s) {
    CompareOptions o;
    o.ignoreBlanks = s.IdentifyTabSpace != 0;
    o.ignoreCase = s.IgnoreLargeLetter != 0;
    o.binary = s.BinMode != 0;
    o.checkMove = s.CheckMove != 0;
    o.analysisType = AnalysisTypeOf(s.AnalyzeType);
    o.accordingRatio = s.AccordingRatio;
    o.compareBreaks = s.CompReturnCode != 0 && s.ReturnModeL == 0 && s.ReturnModeR == 0;
    o.areaStart = s.AreaStart;
    o.areaEnd = s.AreaEnd;
    if (s.IgnoreComment != 0)
        o.commentMarkers = ParseCommentMarkers(s.CommentString);
    const std::vector<LineFilter> filters = LineFiltersInForce(s);
    if (!filters.empty())
        o.lineFilters = LineFilterSet::Compile(filters, o.lineFilterError);
    return o;
}

std::vector<LineFilter> LineFiltersInForce(const VelSettings& s) {
    if (s.UseLineFilters == 0)
        return {};
    return ParseLineFilterList(InternalCodePage().toUtf8(s.LineFilters));
}

std::vector<std::string> ParseCommentMarkers(std::string_view text) {
    std::string resolved;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            resolved += c;
            continue;
        }
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        char after = i + 2 < text.size() ? text[i + 2] : '\0';
        if (next == 't') {
            resolved += '\t';
            ++i;
        } else if (next == 'n') {
            resolved += '\n';
            ++i;
        } else if (next == '\\' && (after == 't' || after == 'n')) {
            resolved += '\\';
            resolved += after;
            i += 2;
        } else {
            resolved += '\\';
        }
    }
    resolved += '\n';
    std::vector<std::string> markers;
    std::size_t start = 0;
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        if (resolved[i] != '\n')
            continue;
        if (i > start)
            markers.emplace_back(resolved, start, i - start);
        start = i + 1;
    }
    return markers;
}

std::size_t StripComments(std::string_view text, const std::vector<std::string>& markers) {
    const CodePage& cp = InternalCodePage();
    std::size_t len = text.size();
    for (const std::string& m : markers) {
        const char* p = text.data();
        const char* end = p + len;
        while (p < end && static_cast<std::size_t>(end - p) >= m.size()) {
            if (std::memcmp(p, m.data(), m.size()) == 0) {
                len = static_cast<std::size_t>(p - text.data());
                break;
            }
            p += cp.charLength(p, end);
        }
    }
    return len;
}

} // namespace vel

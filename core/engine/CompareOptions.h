#pragma once
// The comparison options in force: a plain copy of the settings that one comparison
// runs under, taken at its start and never changed while it runs.

#include "core/settings/AnalysisType.h"
#include "core/text/LineFilterSet.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct VelSettings;

struct CompareOptions {
    bool ignoreBlanks = false;  // IdentifyTabSpace
    bool ignoreCase = false;    // IgnoreLargeLetter
    bool compareBreaks = false; // CompReturnCode, only with both return modes <Auto>
    bool binary = false;        // BinMode
    bool checkMove = true;      // CheckMove
    AnalysisType analysisType = AnalysisType::Fine; // AnalyzeType
    int accordingRatio = 33;                        // AccordingRatio
    int areaStart = 0;                              // AreaStart (byte offset, 0 = not set)
    int areaEnd = 0;                                // AreaEnd
    std::vector<std::string> commentMarkers;        // empty: no comment stripping
    // UseLineFilters and LineFilters, compiled once for the run; null when none are in
    // force. A list that does not compile leaves it null and says why in the error.
    std::shared_ptr<const LineFilterSet> lineFilters;
    std::optional<LineFilterError> lineFilterError;

    bool stripsComments() const { return !commentMarkers.empty(); }
    bool filtersLines() const { return lineFilters != nullptr; }
    bool hasColumnRange() const { return areaStart != 0 || areaEnd != 0; }
    // Neighbours compared on each side when candidates are ranked.
    int contextDepth() const;
};

// The options in force for a comparison under `s`.
CompareOptions MakeCompareOptions(const VelSettings& s);

// The line filters in force under `s`: none with UseLineFilters off. The setting holds
// the list in the internal code page; the filters are in UTF-8.
std::vector<LineFilter> LineFiltersInForce(const VelSettings& s);

// The markers of a CommentString: backslash escapes \t and \n resolved (\\t and \\n
// stay literal), then cut at line breaks; empty pieces are dropped.
std::vector<std::string> ParseCommentMarkers(std::string_view text);

// The length of `text` once cut at the first occurrence of each marker in turn. A
// match never starts inside a multibyte character of the internal code page.
std::size_t StripComments(std::string_view text, const std::vector<std::string>& markers);

} // namespace vel

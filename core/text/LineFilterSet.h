#pragma once
// A list of line filters compiled for the internal code page, ready to be applied to
// the lines of one comparison. Compiled once per run and shared by the loading threads
// and the character marks; each thread matches with a scratch of its own.
//
// Every match is bounded: an expression that needs more than kLineFilterMatchLimit
// steps on one line (nested quantifiers on a long line) stops with TooComplex instead of
// running on. Under CP932 the expressions match bytes, and a match that would start or
// end inside a double-byte character is not taken.

#include "core/text/CharDiff.h"
#include "core/text/LineFilters.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// The steps the expression engine may take on one line for one filter.
constexpr std::uint32_t kLineFilterMatchLimit = 10'000'000;

enum class FilterVerdict {
    Kept,      // compared, as `text` when a part filter removed something
    Ignored,   // a line filter matched
    TooComplex // a filter hit the work limit on this line; `filter` names it
};

struct FilteredLine {
    FilterVerdict verdict = FilterVerdict::Kept;
    bool changed = false;   // a part filter removed something: `text` holds the rest
    std::string text;       // the line without the removed parts
    std::size_t filter = 0; // with TooComplex: the index of the filter
    // The bytes of the original line that make up `text`, in order (filled when asked).
    std::vector<ByteSpan> kept;
};

class LineFilterSet {
public:
    class Scratch;

    // Compiles every filter; on the first failure sets `error` and returns null.
    static std::shared_ptr<const LineFilterSet> Compile(const std::vector<LineFilter>& filters,
                                                        std::optional<LineFilterError>& error);
    ~LineFilterSet();
    LineFilterSet(const LineFilterSet&) = delete;
    LineFilterSet& operator=(const LineFilterSet&) = delete;

    const std::vector<LineFilter>& filters() const { return filters_; }

    // Applies the filters to one line: the line filters first, then each part filter in
    // turn on what the ones before left. With `wantKept` the kept spans are filled.
    void apply(std::string_view line, Scratch& scratch, FilteredLine& out,
               bool wantKept = false) const;

private:
    struct Compiled;
    LineFilterSet() = default;
    std::vector<LineFilter> filters_;
    std::vector<Compiled> compiled_;
    bool bytewise_ = false; // CP932: bytes, with the character boundaries checked
};

// The spans of a reduced text (in order, disjoint) as spans of the line it came from:
// each mapped through `kept` (FilteredLine::kept), cut where a removed part was.
std::vector<ByteSpan> SpansInLine(const std::vector<ByteSpan>& kept,
                                  const std::vector<ByteSpan>& spans);

// The working memory of matching, for one thread at a time.
class LineFilterSet::Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace vel

#pragma once
// Line filters: regular expressions whose matches the comparison does not see. A line
// filter makes every line it matches an ignored line; a part filter removes each of its
// matches from a line before the line is hashed and compared. The list is stored as
// text, one entry a line, and every expression is checked before any of them is used:
// a list with one bad expression is refused whole, never applied in part.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

enum class LineFilterKind {
    Line, // ignore the lines the expression matches
    Part  // remove the matched part before hashing and equality
};

struct LineFilter {
    LineFilterKind kind = LineFilterKind::Line;
    std::string pattern; // UTF-8
    bool operator==(const LineFilter& o) const { return kind == o.kind && pattern == o.pattern; }
};

struct LineFilterError {
    std::size_t entry = 0;  // index in the list
    std::size_t offset = 0; // byte offset in the entry's pattern
    std::string message;    // the expression engine's own words
};

// The stored form: one entry per line; "part:REGEX" is a part filter, "line:REGEX" or
// any other text a line filter. Empty lines are dropped, and so is the CR of a CR LF.
std::vector<LineFilter> ParseLineFilterList(std::string_view stored);
// The stored form of one entry, with its prefix ("line:^#", "part:0x[0-9a-f]+").
std::string FormatLineFilter(const LineFilter& filter);
// The stored form of a list; every entry carries its prefix, so that ParseLineFilterList
// gives back every filter and kind.
std::string FormatLineFilterList(const std::vector<LineFilter>& filters);

// Compiles each expression; the first that fails, or none.
std::optional<LineFilterError> CheckLineFilters(const std::vector<LineFilter>& filters);

// "entry 2 at offset 5: missing closing parenthesis" - the error as the command line and
// the messages give it (entries counted from 1).
std::string DescribeLineFilterError(const LineFilterError& error);

} // namespace vel

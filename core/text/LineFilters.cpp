#include "core/text/LineFilters.h"

#include "core/text/LineFilterSet.h"

namespace vel {
namespace {

constexpr std::string_view kPartPrefix = "part:";
constexpr std::string_view kLinePrefix = "line:";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::vector<LineFilter> ParseLineFilterList(std::string_view stored) {
    std::vector<LineFilter> filters;
    while (!stored.empty()) {
        const std::size_t cut = stored.find('\n');
        std::string_view entry = stored.substr(0, cut);
        stored = cut == std::string_view::npos ? std::string_view() : stored.substr(cut + 1);
        if (!entry.empty() && entry.back() == '\r')
            entry.remove_suffix(1);
        if (entry.empty())
            continue;
        LineFilter f;
        if (StartsWith(entry, kPartPrefix)) {
            f.kind = LineFilterKind::Part;
            entry.remove_prefix(kPartPrefix.size());
        } else if (StartsWith(entry, kLinePrefix)) {
            entry.remove_prefix(kLinePrefix.size());
        }
        f.pattern.assign(entry);
        filters.push_back(std::move(f));
    }
    return filters;
}

std::string FormatLineFilter(const LineFilter& filter) {
    std::string entry(filter.kind == LineFilterKind::Part ? kPartPrefix : kLinePrefix);
    return entry + filter.pattern;
}

std::string FormatLineFilterList(const std::vector<LineFilter>& filters) {
    std::string stored;
    for (const LineFilter& f : filters) {
        if (!stored.empty())
            stored += '\n';
        stored += FormatLineFilter(f);
    }
    return stored;
}

std::optional<LineFilterError> CheckLineFilters(const std::vector<LineFilter>& filters) {
    std::optional<LineFilterError> error;
    LineFilterSet::Compile(filters, error);
    return error;
}

std::string DescribeLineFilterError(const LineFilterError& error) {
    return "entry " + std::to_string(error.entry + 1) + " at offset " +
           std::to_string(error.offset) + ": " + error.message;
}

} // namespace vel

#include "core/folders/ExtFilter.h"

namespace vel {
namespace {

char LowerAsciiChar(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Letter case is ignored for ASCII letters only, whatever the C locale says.
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        if (LowerAsciiChar(a[i]) != LowerAsciiChar(b[i]))
            return false;
    }
    return true;
}

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& s) {
    std::string::size_type b = 0, e = s.size();
    while (b < e && IsWhite(s[b]))
        ++b;
    while (e > b && IsWhite(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

void AppendPiece(const std::string& piece, ExtFilterList& list) {
    if (piece.find_first_of("; \\?./") != std::string::npos)
        return;
    list.push_back(Trimmed(piece));
}

} // namespace

void ParseExtFilter(const std::string& filterText, ExtFilterList& list) {
    list.clear();
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type semi = filterText.find(';', start);
        if (semi == std::string::npos)
            break;
        AppendPiece(filterText.substr(start, semi - start), list);
        start = semi + 1;
    }
    std::string last = filterText.substr(start);
    if (!last.empty())
        AppendPiece(last, list);
    for (const std::string& e : list) {
        if (e == "*") {
            list.clear();
            break;
        }
    }
}

int IsExtInFilter(const std::string& ext, const ExtFilterList& list) {
    for (const std::string& e : list) {
        if (EqualsIgnoringAsciiCase(e, ext))
            return 1;
    }
    return 0;
}

bool PassesExtFilter(const std::string& fileName, const ExtFilterList& list, ExtFilterRule rule) {
    if (list.empty())
        return true;
    // "." is a single byte that no multibyte character of the internal code page
    // contains, so the last one found by a byte scan is a real full stop.
    std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return rule == ExtFilterRule::OneLevel && IsExtInFilter(std::string(), list);
    return IsExtInFilter(fileName.substr(dot + 1), list) != 0;
}

} // namespace vel

#include "core/text/CharDiff.h"

#include "core/text/CodePage.h"
#include "core/text/MyersDiff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsAsciiWordChar(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// A multibyte character that is a letter of an alphabet written with spaces between
// words (Latin, Greek, Cyrillic, ... below U+2000) belongs to the word around it;
// every other one (CJK, kana, full-width forms, symbols, all of CP932) is a word of
// its own, since Japanese text has no blanks to tell words apart.
bool IsMultibyteWordChar(const char* p, int length, CodePageId cp) {
    if (cp != CodePageId::Utf8 || length < 2 || length > 3)
        return false;
    const auto b = [p](int i) { return static_cast<unsigned>(static_cast<unsigned char>(p[i])); };
    const unsigned code = length == 2
                              ? ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu)
                              : ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    return code >= 0xC0 && code < 0x2000 && code != 0xD7 && code != 0xF7;
}

// One character of a line as the alignment sees it.
struct Symbol {
    int begin;          // byte offset in the line
    int length;         // bytes
    std::uint32_t code; // its bytes packed (a lead byte is never 0), case folded
    int word;           // characters of one word share the number
    bool blank;
};

// The compared bytes [from, to) of a line: the column range widened to whole
// characters (a range that cuts a character compares its bytes, so it is marked whole).
struct Window {
    std::size_t from = 0, to = 0;
};

Window CompareWindow(std::string_view line, const CharDiffOptions& o, const CodePage& cp) {
    if (o.areaStart == 0 && o.areaEnd == 0)
        return {0, line.size()};
    const std::size_t first = static_cast<std::size_t>(std::max(o.areaStart, 0));
    if (first >= line.size() || (o.areaEnd != 0 && o.areaEnd < o.areaStart))
        return {};
    std::size_t last = o.areaEnd == 0
                           ? line.size()
                           : std::min(line.size(), static_cast<std::size_t>(o.areaEnd) + 1);
    Window w{0, line.size()};
    const char* end = line.data() + line.size();
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t next =
            pos + static_cast<std::size_t>(cp.charLength(line.data() + pos, end));
        if (next <= first)
            w.from = next;
        else if (o.areaEnd == 0 || pos >= last)
            break; // the end is the line's, or reached
        else
            w.to = next;
        pos = next;
    }
    return w;
}

// True when the text holds more than `limit` characters; reads at most the bytes of
// limit + 1 characters.
bool LongerThan(std::string_view text, int limit, const CodePage& cp) {
    if (text.size() <= static_cast<std::size_t>(limit))
        return false;
    const char* p = text.data();
    const char* end = p + text.size();
    for (int count = 0; p < end; ++count) {
        if (count == limit)
            return true;
        p += static_cast<unsigned char>(*p) < 0x80 ? 1 : cp.charLength(p, end);
    }
    return false;
}

std::vector<Symbol> Symbols(std::string_view text, bool ignoreCase, const CodePage& cp) {
    std::vector<Symbol> out;
    out.reserve(text.size());
    const char* base = text.data();
    const char* end = base + text.size();
    int word = 0;
    bool inWord = false;
    for (const char* p = base; p < end;) {
        const int length = cp.charLength(p, end);
        const unsigned char c = static_cast<unsigned char>(*p);
        std::uint32_t code = 0;
        for (int i = 0; i < length; ++i)
            code = (code << 8) | static_cast<unsigned char>(p[i]);
        if (ignoreCase && length == 1 && c >= 'A' && c <= 'Z')
            code = c + 32;
        // A point or comma between digits belongs to the number: "1.5" is one word.
        const bool numberMark = length == 1 && (c == '.' || c == ',') && p > base &&
                                IsDigit(static_cast<unsigned char>(p[-1])) && p + 1 < end &&
                                IsDigit(static_cast<unsigned char>(p[1]));
        const bool wordChar = length == 1 ? IsAsciiWordChar(c) || numberMark
                                          : IsMultibyteWordChar(p, length, cp.id());
        if (!wordChar || !inWord)
            ++word;
        inWord = wordChar;
        out.push_back({static_cast<int>(p - base), length, code, word, length == 1 && IsBlank(*p)});
        p += length;
    }
    return out;
}

// One line's side of the alignment: its symbols and the ones that take part.
struct Side {
    std::vector<Symbol> symbols;
    std::vector<int> compared;        // indexes into symbols
    std::vector<std::uint32_t> codes; // their codes, for the search

    Side(std::string_view text, const CharDiffOptions& o, const CodePage& cp)
        : symbols(Symbols(text, o.ignoreCase, cp)) {
        for (int i = 0; i < static_cast<int>(symbols.size()); ++i) {
            if (o.ignoreBlanks && symbols[static_cast<std::size_t>(i)].blank)
                continue;
            compared.push_back(i);
            codes.push_back(symbols[static_cast<std::size_t>(i)].code);
        }
    }
    const Symbol& at(int p) const {
        return symbols[static_cast<std::size_t>(compared[static_cast<std::size_t>(p)])];
    }
    // True when compared positions p - 1 and p lie in one word: an edge there cuts it.
    bool cutsWord(int p) const {
        return p > 0 && p < static_cast<int>(compared.size()) && at(p - 1).word == at(p).word;
    }
};

int Larger(const DiffHunk& h) {
    return std::max(h.a1 - h.a0, h.b1 - h.b0);
}

// An equal run between two changes that is no longer than either of them is taken into
// one change: scattered chance matches ("e" of "the" in "ten") only fray the marks.
// The rule of N. Fraser's diff-match-patch, cleanupSemantic.
void MergeShortEqualities(std::vector<DiffHunk>& hunks) {
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 1; i < hunks.size(); ++i) {
            const int equal = hunks[i].a0 - hunks[i - 1].a1;
            if (equal <= Larger(hunks[i - 1]) && equal <= Larger(hunks[i])) {
                hunks[i - 1].a1 = hunks[i].a1;
                hunks[i - 1].b1 = hunks[i].b1;
                hunks.erase(hunks.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
}

// Widens every change whose edge cuts a word on either side to that whole word; changes
// that come to touch become one.
std::vector<DiffHunk> WidenToWords(const std::vector<DiffHunk>& hunks, const Side& s1,
                                   const Side& s2) {
    std::vector<DiffHunk> out;
    const int n1 = static_cast<int>(s1.compared.size());
    for (std::size_t i = 0; i < hunks.size(); ++i) {
        DiffHunk h = hunks[i];
        const int leftBound = out.empty() ? 0 : out.back().a1;
        while (h.a0 > leftBound && (s1.cutsWord(h.a0) || s2.cutsWord(h.b0))) {
            --h.a0;
            --h.b0;
        }
        if (!out.empty() && h.a0 == out.back().a1) {
            out.back().a1 = h.a1;
            out.back().b1 = h.b1;
        } else {
            out.push_back(h);
        }
        DiffHunk& last = out.back();
        const int rightBound = i + 1 < hunks.size() ? hunks[i + 1].a0 : n1;
        while (last.a1 < rightBound && (s1.cutsWord(last.a1) || s2.cutsWord(last.b1))) {
            ++last.a1;
            ++last.b1;
        }
    }
    return out;
}

// The bytes of compared positions [p0, p1) without the blanks at their ends (unless
// they are all blanks); none for an empty range.
void AddSpan(const Side& s, int p0, int p1, int offset, std::vector<ByteSpan>& out) {
    if (p0 >= p1)
        return;
    int first = p0, last = p1 - 1;
    bool allBlank = true;
    for (int p = p0; p < p1 && allBlank; ++p)
        allBlank = s.at(p).blank;
    if (!allBlank) {
        while (s.at(first).blank)
            ++first;
        while (s.at(last).blank)
            --last;
    }
    const Symbol& a = s.at(first);
    const Symbol& b = s.at(last);
    out.push_back({offset + a.begin, offset + b.begin + b.length});
}

} // namespace

CharDiff DiffLineChars(std::string_view line1, std::string_view line2,
                       const CharDiffOptions& options) {
    const CodePage& cp = InternalCodePage();
    const Window w1 = CompareWindow(line1, options, cp), w2 = CompareWindow(line2, options, cp);
    const std::string_view t1 = line1.substr(w1.from, w1.to - w1.from);
    const std::string_view t2 = line2.substr(w2.from, w2.to - w2.from);
    CharDiff out;
    if (t1 == t2)
        return out;
    if (LongerThan(t1, kCharDiffMaxChars, cp) || LongerThan(t2, kCharDiffMaxChars, cp)) {
        out.whole = true;
        if (!t1.empty())
            out.spans[0].push_back({static_cast<int>(w1.from), static_cast<int>(w1.to)});
        if (!t2.empty())
            out.spans[1].push_back({static_cast<int>(w2.from), static_cast<int>(w2.to)});
        return out;
    }
    const Side s1(t1, options, cp), s2(t2, options, cp);
    std::vector<DiffHunk> hunks = MyersHunks(s1.codes, s2.codes);
    MergeShortEqualities(hunks);
    for (const DiffHunk& h : WidenToWords(hunks, s1, s2)) {
        AddSpan(s1, h.a0, h.a1, static_cast<int>(w1.from), out.spans[0]);
        AddSpan(s2, h.b0, h.b1, static_cast<int>(w2.from), out.spans[1]);
    }
    return out;
}

} // namespace vel

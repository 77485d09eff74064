#include "core/engine/LineEquality.h"

#include "core/text/CodePage.h"

#include <cstring>
#include <string>

namespace vel {
namespace {

constexpr std::uint32_t kHashMultiplier = 6293813;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Signed byte value as the hash multiplies it, in wrap-around arithmetic.
std::uint32_t ByteValue(char c) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
}

std::uint32_t HashBlanksIgnored(const char* s, std::size_t n) {
    std::uint32_t sum = 0, power = 1, k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (IsBlank(s[i]))
            continue;
        ++k;
        power *= kHashMultiplier;
        sum += k * ByteValue(s[i]) * power;
    }
    return sum;
}

// The weights k * M^k of the first positions, so that the bytes there add independent
// products (wrap-around multiplication is associative) instead of waiting on the
// running power: the hash of every line is taken once per run, on the critical path.
constexpr std::size_t kWeighted = 64;
struct PlainWeights {
    std::uint32_t w[kWeighted];
    std::uint32_t next; // M^(kWeighted + 1)
    PlainWeights() {
        std::uint32_t power = 1;
        for (std::size_t i = 0; i < kWeighted; ++i) {
            power *= kHashMultiplier;
            w[i] = static_cast<std::uint32_t>(i + 1) * power;
        }
        next = power * kHashMultiplier;
    }
};

std::uint32_t HashPlain(const char* s, std::size_t n) {
    static const PlainWeights weights;
    const std::size_t head = n < kWeighted ? n : kWeighted;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < head; ++i)
        sum += ByteValue(s[i]) * weights.w[i];
    for (std::uint32_t power = weights.next, i = kWeighted; i < n; ++i) {
        sum += static_cast<std::uint32_t>(i + 1) * ByteValue(s[i]) * power;
        power *= kHashMultiplier;
    }
    return sum;
}

std::uint32_t HashColumns(const char* s, std::size_t n, int start, int end) {
    std::size_t first = static_cast<std::size_t>(start < 0 ? 0 : start);
    if (n < first + 1)
        return 0;
    std::uint32_t sum = 0, power = 1;
    for (std::size_t off = first; off < n; ++off) {
        std::uint32_t pos = static_cast<std::uint32_t>(off + 1);
        if (end != 0 && static_cast<std::int64_t>(pos) > end)
            break;
        power *= kHashMultiplier;
        sum += pos * ByteValue(s[off]) * power;
    }
    return sum;
}

// The text as equality sees it: what the line filters left, cut at the comment markers
// when they are in force.
std::string_view Prepared(const LineList& list, int i, const CompareOptions& o) {
    std::string_view v = list.comparedView(i);
    if (o.stripsComments())
        v = v.substr(0, StripComments(v, o.commentMarkers));
    return v;
}

bool EqualBlanksIgnored(std::string_view a, std::string_view b, bool ignoreCase) {
    const CodePage& cp = InternalCodePage();
    std::size_t i = 0, j = 0;
    auto skip = [](std::string_view t, std::size_t& k) {
        while (k < t.size() && IsBlank(t[k]))
            ++k;
    };
    skip(a, i);
    skip(b, j);
    while (i < a.size() && j < b.size()) {
        int la = cp.charLength(a.data() + i, a.data() + a.size());
        int lb = cp.charLength(b.data() + j, b.data() + b.size());
        if (la > 1 && lb > 1) {
            if (la != lb || std::memcmp(a.data() + i, b.data() + j, la) != 0)
                return false;
            i += la;
            j += lb;
        } else {
            char ca = a[i], cb = b[j];
            if (ca != cb && !(ignoreCase && FoldAscii(ca) == FoldAscii(cb)))
                return false;
            ++i;
            ++j;
        }
        skip(a, i);
        skip(b, j);
    }
    // Both must be used up: a text that goes on is not equal to its own beginning.
    return i == a.size() && j == b.size();
}

std::string_view ColumnWindow(std::string_view t, int s, int e) {
    if (s == 0 && e == 0)
        return t;
    std::size_t from = static_cast<std::size_t>(s < 0 ? 0 : s);
    if (from >= t.size())
        return std::string_view();
    if (e != 0 && e >= s)
        return t.substr(from, static_cast<std::size_t>(e - s) + 1);
    return t.substr(from);
}

bool EqualCaseIgnored(std::string_view a, std::string_view b, int s, int e) {
    std::string_view wa = ColumnWindow(a, s, e), wb = ColumnWindow(b, s, e);
    if (wa.size() != wb.size())
        return false;
    for (std::size_t k = 0; k < wa.size(); ++k)
        if (FoldAscii(wa[k]) != FoldAscii(wb[k]))
            return false;
    return true;
}

bool EqualExact(std::string_view a, std::string_view b, int s, int e) {
    if (s == 0 && e == 0)
        return a == b;
    std::size_t from = static_cast<std::size_t>(s < 0 ? 0 : s);
    if (s > 0 && (a.size() < from || b.size() < from))
        return true;
    if (e == 0)
        return a.substr(from) == b.substr(from);
    if (s > e)
        return true;
    // The columns compare up to the end of the shorter text; a NUL inside a line is a
    // byte like any other, not its end.
    for (std::size_t k = from; k <= static_cast<std::size_t>(e); ++k) {
        const bool endA = k >= a.size(), endB = k >= b.size();
        if (endA || endB)
            return endA == endB;
        if (a[k] != b[k])
            return false;
    }
    return true;
}

bool TextsEqual(std::string_view ta, bool absentA, std::string_view tb, bool absentB,
                const CompareOptions& o) {
    auto onlyBlanks = [](std::string_view t) {
        for (char c : t)
            if (!IsBlank(c))
                return false;
        return true;
    };
    if (absentA && absentB)
        return true;
    if (absentA || absentB)
        return o.ignoreBlanks && onlyBlanks(absentA ? tb : ta);
    if (o.ignoreBlanks)
        return EqualBlanksIgnored(ta, tb, o.ignoreCase);
    if (o.ignoreCase)
        return EqualCaseIgnored(ta, tb, o.areaStart, o.areaEnd);
    return EqualExact(ta, tb, o.areaStart, o.areaEnd);
}

template <typename List> bool BothFree(List& list1, int a, List& list2, int b) {
    return a >= 0 && a < list1.count() && b >= 0 && b < list2.count() &&
           list1[a].partner == kNoLine && list2[b].partner == kNoLine;
}

} // namespace

std::int32_t TextHash(const char* text, std::size_t length, const CompareOptions& o) {
    std::string_view v = text ? std::string_view(text, length) : std::string_view();
    if (o.stripsComments())
        v = v.substr(0, StripComments(v, o.commentMarkers));
    if (v.empty())
        return 0;
    std::uint32_t h;
    const char* s = v.data();
    // One worker runs at a time; the buffer only grows.
    thread_local std::string upper;
    if (o.ignoreCase) {
        upper.assign(v.data(), v.size());
        InternalCodePage().upperInPlace(upper.data(), upper.size());
        s = upper.data();
    }
    if (o.ignoreBlanks)
        h = HashBlanksIgnored(s, v.size());
    else if (!o.hasColumnRange())
        h = HashPlain(s, v.size());
    else
        h = HashColumns(s, v.size(), o.areaStart, o.areaEnd);
    return static_cast<std::int32_t>(h);
}

std::int32_t LineHash(LineRecord& line, const CompareOptions& o) {
    if (line.hashReady)
        return line.hash;
    line.hash = TextHash(line.text, static_cast<std::size_t>(line.length), o);
    line.hashReady = 1;
    return line.hash;
}

bool LinesEqual(LineList& list1, int a, LineList& list2, int b, const CompareOptions& o) {
    if (a < 0 || a >= list1.count() || b < 0 || b >= list2.count())
        return false;
    LineRecord& ra = list1[a];
    LineRecord& rb = list2[b];
    if (LineHash(ra, o) != LineHash(rb, o))
        return false;
    const std::string_view ta = Prepared(list1, a, o), tb = Prepared(list2, b, o);
    // Comment stripping turns an absent text into an empty one; a line the filters
    // emptied (an ignored line, or one whose parts were all removed) is absent, as an
    // empty line is.
    const bool absentA = ta.empty() && !o.stripsComments();
    const bool absentB = tb.empty() && !o.stripsComments();
    if (!TextsEqual(ta, absentA, tb, absentB, o))
        return false;
    return !(o.compareBreaks && ra.breakKind != rb.breakKind);
}

bool PairIfEqual(LineList& list1, int a, LineList& list2, int b, const CompareOptions& o) {
    if (!BothFree(list1, a, list2, b) || !LinesEqual(list1, a, list2, b, o))
        return false;
    list1[a].partner = b;
    list2[b].partner = a;
    return true;
}

bool PairIfSameHash(LineList& list1, int a, LineList& list2, int b, const CompareOptions& o) {
    if (!BothFree(list1, a, list2, b) || LineHash(list1[a], o) != LineHash(list2[b], o))
        return false;
    list1[a].partner = b;
    list2[b].partner = a;
    return true;
}

bool PairIfSameHash(ByteList& list1, int a, ByteList& list2, int b) {
    if (!BothFree(list1, a, list2, b) || list1.hash(a) != list2.hash(b))
        return false;
    list1[a].partner = b;
    list2[b].partner = a;
    return true;
}

} // namespace vel

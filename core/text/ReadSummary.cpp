#include "core/text/ReadSummary.h"

#include "core/WorkParts.h"

#include "core/text/WorldCharsets.h"

#include "core/text/CodePage.h"
#include "core/text/TextColumns.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vel {
namespace {

// True when a character that did not decode stands in the text: under UTF-8 a byte of
// 0x80 and above that starts no well-formed sequence; under CP932 a lead byte without
// its trail byte, or a byte no character starts with.
bool HoldsUndecodable(std::string_view text, const CodePage& cp) {
    const bool utf8 = cp.id() == CodePageId::Utf8;
    const char* end = text.data() + text.size();
    for (std::size_t pos = 0; pos < text.size();) {
        pos += AsciiPrefixLength(text.substr(pos));
        if (pos >= text.size())
            break;
        const char* p = text.data() + pos;
        const auto c = static_cast<unsigned char>(*p);
        const int length = cp.charLength(p, end);
        if (length == 1 && (utf8 || cp.isLeadByte(c) || c == 0x80 || c == 0xA0 || c >= 0xFD))
            return true;
        // A lead byte with a byte that is no trail byte at all (as in the escape units of
        // the other character sets): no character either.
        if (length == 2 && !utf8 && static_cast<unsigned char>(p[1]) >= 0xFD)
            return true;
        pos += static_cast<std::size_t>(length);
    }
    return false;
}

// What the lines of a file hold: the line ends that occur and whether a byte did not
// decode.
struct LineLook {
    bool crlf = false, cr = false, lf = false;
    bool undecodable = false;

    void add(const LineLook& o) {
        crlf |= o.crlf;
        cr |= o.cr;
        lf |= o.lf;
        undecodable |= o.undecodable;
    }
};

LineLook LookAt(const LineRecord* r, const LineRecord* end, const CodePage& cp) {
    LineLook look;
    for (; r != end; ++r) {
        look.crlf |= r->breakKind == 1;
        look.cr |= r->breakKind == 2;
        look.lf |= r->breakKind == 3;
        if (!look.undecodable && r->text)
            look.undecodable = HoldsUndecodable(r->view(), cp);
    }
    return look;
}

// A file of a million lines takes a pass over all its bytes, long after they were read
// (out of the caches): its lines are looked at in stretches on several threads at once.
constexpr std::size_t kLinesPerThread = std::size_t(1) << 17;
constexpr unsigned kMostThreads = 4;

LineLook LookAtLines(const std::vector<LineRecord>& records) {
    const CodePage& cp = InternalCodePage();
    const LineRecord* const first = records.data();
    const std::size_t n = records.size();
    const unsigned threads = static_cast<unsigned>(
        std::min<std::size_t>({kMostThreads, MachineThreads(), n / kLinesPerThread + 1}));
    if (threads <= 1)
        return LookAt(first, first + n, cp);
    std::vector<LineLook> looks(threads);
    const std::size_t stretch = (n + threads - 1) / threads;
    RunParts(threads, threads, [&](std::size_t k) {
        const std::size_t begin = std::min(n, k * stretch);
        looks[k] = LookAt(first + begin, first + std::min(n, begin + stretch), cp);
    });
    LineLook all;
    for (const LineLook& look : looks)
        all.add(look);
    return all;
}

const char* CharsetName(int mode, bool bigEndian) {
    switch (mode) {
    case 0:
        return "Shift-JIS";
    case 1:
        return "EUC-JP";
    case 2:
        return "ISO-2022-JP";
    case 3:
        return bigEndian ? "UTF-16BE" : "UTF-16LE";
    case 4:
        return "UTF-8";
    default:
        return WorldCharsetName(mode, bigEndian);
    }
}

} // namespace

ReadSummary SummariseRead(const LineList& list) {
    ReadSummary s;
    s.mode = list.source.mode;
    s.bigEndian = list.source.bigEndian;
    s.bom = !list.source.prefix.empty();
    s.looksBinary = list.source.nulInFirstBlock;
    if (s.mode < 0)
        return s;
    // Read as UTF-8 by choice, the mark stays in the first line, where it is kept.
    const std::vector<LineRecord>& records = list.records();
    if (!s.bom && s.mode == 4 && !records.empty())
        s.bom = records.front().view().substr(0, 3) == "\xEF\xBB\xBF";
    const LineLook look = LookAtLines(records);
    s.crlf = look.crlf;
    s.cr = look.cr;
    s.lf = look.lf;
    s.undecodable = look.undecodable;
    return s;
}

std::string DescribeRead(const ReadSummary& s, bool readAuto,
                         const std::function<std::string(const char*)>& tr) {
    const char* charset = CharsetName(s.mode, s.bigEndian);
    if (!charset)
        return std::string();
    std::string out = charset;
    const int kinds = int(s.crlf) + int(s.cr) + int(s.lf);
    out += ", ";
    if (kinds > 1)
        out += tr("mixed line ends");
    else
        out += s.crlf ? "CR LF" : s.cr ? "CR" : s.lf ? "LF" : tr("no line end");
    if (s.bom)
        out += ", BOM";
    if (s.undecodable)
        out += ", " + tr(readAuto || s.looksBinary ? "undecodable bytes"
                                                   : "undecodable bytes: read with <Auto>");
    return out;
}

std::string DescribeReads(const ReadSummary& s1, bool readAuto1, const ReadSummary& s2,
                          bool readAuto2, const std::function<std::string(const char*)>& tr) {
    const std::string a = DescribeRead(s1, readAuto1, tr), b = DescribeRead(s2, readAuto2, tr);
    if (a.empty() && b.empty())
        return std::string();
    return "[1] " + (a.empty() ? "-" : a) + "  [2] " + (b.empty() ? "-" : b);
}

std::string DescribeBinaryLook(const LineList& list1, const LineList& list2, BinaryRemedy remedy,
                               const std::function<std::string(const char*)>& tr) {
    std::string sides;
    if (list1.source.nulInFirstBlock)
        sides = "[1]";
    if (list2.source.nulInFirstBlock)
        sides += sides.empty() ? "[2]" : " [2]";
    if (sides.empty())
        return std::string();
    std::string text =
        remedy == BinaryRemedy::CommandLine
            ? tr("%1 looks binary (NUL bytes): compare it as binary with --set Option/BinMode=1")
            : tr("%1 looks binary (NUL bytes): compare it with Binary Analysis (Option > Set "
                 "Option..., Comparing)");
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, sides);
    return text;
}

} // namespace vel

#include "core/output/FileReport.h"

#include "core/output/OrderedParts.h"
#include "core/output/ReportOutput.h"
#include "core/output/ReportText.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/LineScan.h"
#include "core/text/VisibleText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>

namespace vel {

namespace {

bool BothBlank(const char* m1, const char* m2) {
    return std::strcmp(m1, "  ") == 0 && std::strcmp(m2, "  ") == 0;
}

bool BothSame(const char* a1, const char* a2) {
    return a1[0] == 'S' && a2[0] == 'S';
}

// The length of the leading run of printable ASCII (0x20..0x7E) of the n bytes at p,
// eight at a time: a word holds none below 0x20 and none above 0x7E when no byte of it
// borrows below 0x20 and none carries past 0x7E (the tests of Hacker's Delight, 6-1).
std::size_t PrintableRun(const char* p, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        const std::uint64_t below = (w - kOnes * 0x20) & ~w;
        const std::uint64_t above = (w + kOnes * (0x7F - 0x7E)) | w;
        if ((below | above) & kHigh)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) >= 0x20 &&
           static_cast<unsigned char>(p[i]) < 0x7F)
        ++i;
    return i;
}

// The text cut to `width` columns with its tabs expanded, written at `out` (room for
// `width` bytes), for the text that most rows hold: printable ASCII and tabs as far as
// the cut, where each byte is one column and shown as it is. Null for any other byte
// before the cut or right after it (a character of no width there stays with the last
// one that fits, and a control needs its picture): the general path takes such a row.
char* PutPlainCut(std::string_view text, int width, int tabCount, char* out) {
    if (width < 1)
        return nullptr;
    const int tab = std::max(tabCount, 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    int column = 0;
    while (p < end && column < width) {
        const std::size_t run = PrintableRun(p, std::min(static_cast<std::size_t>(end - p),
                                                         static_cast<std::size_t>(width - column)));
        std::memcpy(out + column, p, run);
        column += static_cast<int>(run);
        p += run;
        if (p == end || column == width)
            break;
        if (*p != '\t')
            return nullptr;
        const int fill = std::min(tab - column % tab, width - column);
        std::memset(out + column, ' ', static_cast<std::size_t>(fill));
        column += fill;
        ++p;
    }
    if (p < end && !IsPlainAscii(static_cast<unsigned char>(*p)))
        return nullptr;
    std::memset(out + column, ' ', static_cast<std::size_t>(width - column));
    return out + width;
}

// Number, mark, bar and the cut plain text of one side written at `out`, or null.
char* PutPlainSide(const ResultRow& r, const char* mark, int digits, int width, int tabCount,
                   char* out) {
    out = PutLineNumber(r.lineNo, digits, out);
    *out++ = mark[0];
    *out++ = mark[1];
    *out++ = '|';
    return PutPlainCut(r.view(), width, tabCount, out);
}

// A whole row of two plain sides with its CR LF, written into the room of one resize
// instead of growing the part a piece at a time. False, with `part` as it was, where
// a side is not plain.
bool AppendPlainRow(const ResultRow& r1, const char* m1, const ResultRow& r2, const char* m2,
                    int digits, int width, int tabCount, std::string& part) {
    if (width < 1)
        return false;
    const std::size_t side =
        static_cast<std::size_t>(std::max(digits, kLineNumberRoom) + 3 + width);
    const std::size_t at = part.size();
    part.resize(at + 2 * side + 4);
    char* p = PutPlainSide(r1, m1, digits, width, tabCount, &part[at]);
    if (p) {
        *p++ = '|';
        *p++ = '|';
        p = PutPlainSide(r2, m2, digits, width, tabCount, p);
    }
    if (!p) {
        part.resize(at);
        return false;
    }
    *p++ = '\r';
    *p++ = '\n';
    part.resize(static_cast<std::size_t>(p - part.data()));
    return true;
}

// Number, mark, bar and the cut text of one side. Control characters are shown as
// pictures: raw, a CR or an ESC would split the row or drive the terminal.
void AppendTextSide(const ResultRow& r, const char* mark, int digits, int width, int tabCount,
                    std::string& expanded, std::string& visible, std::string& line) {
    AppendLineNumber(r.lineNo, digits, line);
    line += mark;
    line += '|';
    ExpandTabsInto(r.view(), tabCount, ' ', expanded);
    visible.clear();
    AppendVisible(expanded, visible);
    AppendCutToWidth(visible, width, line);
}

void AppendXmlSide(const char* tag, const ResultRow& r, const char* attr, int tabCount,
                   std::string& expanded, std::string& block) {
    block += "<diff:";
    block += tag;
    block += ">\n<diff:text>\n";
    ExpandTabsInto(r.view(), tabCount, ' ', expanded);
    AppendXmlCharData(expanded, block);
    block += "</diff:text>\n<diff:attr>\n";
    block += attr;
    block += "</diff:attr>\n</diff:";
    block += tag;
    block += ">\n";
}

constexpr int kPartRows = kReportPartRows;

int PartCount(const FileReportInput& in) {
    return (in.rows.count() + kPartRows - 1) / kPartRows;
}

int Threads() {
    return ReportThreads();
}

// Calls row(i, left, right) for the rows of part k.
template <typename Row> void RowsOfPart(const FileReportInput& in, int k, Row row) {
    const int end = std::min(in.rows.count(), (k + 1) * kPartRows);
    RowText text1, text2;
    for (int i = k * kPartRows; i < end; ++i)
        row(i, in.rows.row(Side::Left, i, text1), in.rows.row(Side::Right, i, text2));
}

} // namespace

std::vector<ReportedLineFilter> ReportedLineFilters(const CompareOptions& options) {
    std::vector<ReportedLineFilter> named;
    if (!options.filtersLines() || options.binary)
        return named;
    const std::vector<LineFilter>& filters = options.lineFilters->filters();
    for (std::size_t k = 0; k < filters.size(); ++k)
        named.push_back({"Line Filter " + std::to_string(k + 1),
                         InternalCodePage().fromUtf8(FormatLineFilter(filters[k]))});
    return named;
}

std::string LineFilterLine(const ReportedLineFilter& filter) {
    return filter.label + " : " + VisibleText(filter.text);
}

bool WriteResultsText(const FileReportInput& in, int rowChars, bool onlyDiff, ReportOutput& out) {
    const int v = rowChars;
    const int digits = LineNumberDigits(in.lineNumWidth);
    std::string line;
    line += "[1] : ";
    AppendPaddedToWidth(VisibleText(AbbreviatePath(in.paths[Side::Left], v, true)), digits + v - 3,
                        line);
    line += "| [2] : ";
    AppendPaddedToWidth(VisibleText(AbbreviatePath(in.paths[Side::Right], v, true)), digits + v - 3,
                        line);
    line += '\n';
    for (const ReportedLineFilter& filter : in.lineFilters)
        line += LineFilterLine(filter) + '\n';
    out.write(line);

    auto make = [&](int k, std::string& part) {
        std::string expanded, visible;
        RowsOfPart(in, k, [&](int, const ResultRow& r1, const ResultRow& r2) {
            const char* m1 = FileRowMark(r1.status);
            const char* m2 = FileRowMark(r2.status);
            if (onlyDiff && BothBlank(m1, m2))
                return;
            if (AppendPlainRow(r1, m1, r2, m2, digits, v, in.tabCount, part))
                return;
            AppendTextSide(r1, m1, digits, v, in.tabCount, expanded, visible, part);
            part += "||";
            AppendTextSide(r2, m2, digits, v, in.tabCount, expanded, visible, part);
            part += "\r\n";
        });
    };
    // The rows end in CR LF already and hold no other line break (their controls are
    // pictures), so that the parts go out as they are.
    const bool whole = TakeInOrder(PartCount(in), Threads(), make, WriteRawParts(out));
    return out.commit() && whole;
}

bool WriteResultsXml(const FileReportInput& in, bool onlyDiff, ReportOutput& out) {
    std::string head = XmlReportHead("filecomp", "file", in.paths);
    for (const ReportedLineFilter& filter : in.lineFilters) {
        head += "<diff:linefilter>";
        AppendXmlCharData(filter.text, head);
        head += "</diff:linefilter>\n";
    }
    out.write(head);

    auto make = [&](int k, std::string& part) {
        std::string expanded;
        RowsOfPart(in, k, [&](int i, const ResultRow& r1, const ResultRow& r2) {
            const char* a1 = FileRowAttr(r1.status);
            const char* a2 = FileRowAttr(r2.status);
            if (onlyDiff && BothSame(a1, a2))
                return;
            part += "<diff:linedata num=\"";
            part += std::to_string(i);
            part += "\">\n";
            AppendXmlSide("line1", r1, a1, in.tabCount, expanded, part);
            AppendXmlSide("line2", r2, a2, in.tabCount, expanded, part);
            part += "</diff:linedata>\n";
        });
    };
    const bool whole = TakeInOrder(PartCount(in), Threads(), make, WriteParts(out));
    out.write("</diff:filecomp>\n");
    return out.commit() && whole;
}

bool SaveResultsText(const FileReportInput& in, const std::string& path, int rowChars,
                     bool onlyDiff) {
    return SaveReport(path, in.cancel, [&](ReportOutput& out) {
        return WriteResultsText(in, rowChars, onlyDiff, out);
    });
}

bool SaveResultsXml(const FileReportInput& in, const std::string& path, int, bool onlyDiff) {
    return SaveReport(path, in.cancel,
                      [&](ReportOutput& out) { return WriteResultsXml(in, onlyDiff, out); });
}

} // namespace vel

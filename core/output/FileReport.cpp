#include "core/output/FileReport.h"

#include "core/output/OrderedParts.h"
#include "core/output/ReportOutput.h"
#include "core/output/ReportText.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/VisibleText.h"

#include <algorithm>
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

// Takes the parts of a report into `out` while it can write them.
auto WriteTo(ReportOutput& out) {
    return [&out](const std::string& part) {
        out.write(part);
        return out.ok();
    };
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
            AppendTextSide(r1, m1, digits, v, in.tabCount, expanded, visible, part);
            part += "||";
            AppendTextSide(r2, m2, digits, v, in.tabCount, expanded, visible, part);
            part += '\n';
        });
    };
    const bool whole = TakeInOrder(PartCount(in), Threads(), make, WriteTo(out));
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
    const bool whole = TakeInOrder(PartCount(in), Threads(), make, WriteTo(out));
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

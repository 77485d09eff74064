#include "core/output/HtmlFileReport.h"

#include "core/engine/ChangedCharacters.h"
#include "core/engine/FileComparison.h"
#include "core/output/FileReport.h"
#include "core/output/HtmlPage.h"
#include "core/output/HtmlText.h"
#include "core/output/OrderedParts.h"
#include "core/output/ReportOutput.h"
#include "core/output/ReportText.h"
#include "core/output/RowWindow.h"
#include "core/settings/Settings.h"
#include "core/text/CodePage.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace vel {

namespace {

const char* const kReadModeNames[] = {"SJIS", "EUC", "JIS", "Unicode", "UTF-8", "<Auto>"};
const char* const kReturnModeNames[] = {"<Auto>", "CR LF", "CR", "LF"};
const char* const kAnalysisNames[] = {"Fine (normal)", "TopDown Search (fast)",
                                      "BottomUp Search (fast)", "Fine-2 (late)", "Fine-3 (late)"};

const char* NameIn(const char* const* names, int count, int value) {
    return value >= 0 && value < count ? names[value] : "?";
}

std::string ReadModeText(int set, int used) {
    std::string text = NameIn(kReadModeNames, 6, set);
    if (used >= 0 && used != set)
        text += std::string(" (read as ") + NameIn(kReadModeNames, 6, used) + ")";
    return text;
}

std::string RangeText(int from, int to) {
    if (from == 0 && to == 0)
        return "none";
    return std::to_string(from) + " - " + (to == 0 ? std::string("end") : std::to_string(to));
}

HtmlPageHead FileHead(const FileComparison& doc, const VelSettings& s) {
    HtmlPageHead h;
    h.kind = doc.binary ? "Binary file comparison" : "File comparison";
    h.paths = doc.paths;
    auto& o = h.options;
    if (doc.binary) {
        // BinSize 0..3 matches 1 to 4 bytes at once.
        const int matchBytes = s.BinSize >= 0 && s.BinSize <= 3 ? s.BinSize + 1 : 1;
        o.push_back(
            {"Binary Analysis", "on (Match Byte Size: " + std::to_string(matchBytes) + ")"});
    } else {
        o.push_back({"Analysis type", NameIn(kAnalysisNames, 5, s.AnalyzeType)});
        o.push_back({"According Ratio", std::to_string(s.AccordingRatio)});
        o.push_back({"Ignore TAB and SPACE", OnOff(s.IdentifyTabSpace)});
        o.push_back({"Compare No Case", OnOff(s.IgnoreLargeLetter)});
        o.push_back({"Ignore Comment", s.IgnoreComment ? "on: " + s.CommentString : "off"});
        // The filters the comparison ran under, not the settings of now.
        const std::vector<ReportedLineFilter> filters = ReportedLineFilters(doc.options);
        if (filters.empty())
            o.push_back({"Line Filters", "off"});
        for (const ReportedLineFilter& filter : filters)
            o.push_back({filter.label, filter.text});
        o.push_back({"Compare Return Code", OnOff(s.CompReturnCode)});
        o.push_back({"Row Range", "[1] " + RangeText(s.LineStart1, s.LineEnd1) + ", [2] " +
                                      RangeText(s.LineStart2, s.LineEnd2)});
        o.push_back({"Column Range", RangeText(s.AreaStart, s.AreaEnd)});
        o.push_back({"Read mode",
                     "[1] " + ReadModeText(s.ReadModeL, doc.lists[Side::Left].source.mode) +
                         ", [2] " + ReadModeText(s.ReadModeR, doc.lists[Side::Right].source.mode)});
        o.push_back({"Return Code", std::string("[1] ") +
                                        NameIn(kReturnModeNames, 4, s.ReturnModeL) + ", [2] " +
                                        NameIn(kReturnModeNames, 4, s.ReturnModeR)});
    }
    o.push_back({"Include Moved Line", OnOff(s.CheckMove)});
    auto& c = h.counts;
    c.push_back({"Result", doc.noDifference ? "Same File" : "Different File"});
    c.push_back({"Change blocks", std::to_string(doc.differenceCount) + " (" +
                                      std::to_string(doc.counts.changed) + " changed, " +
                                      std::to_string(doc.counts.deleted) + " deleted, " +
                                      std::to_string(doc.counts.added) + " added)"});
    c.push_back({doc.binary ? "Rows" : "Lines", "[1] " + std::to_string(doc.lineCount(Side::Left)) +
                                                    ", [2] " +
                                                    std::to_string(doc.lineCount(Side::Right))});
    return h;
}

std::string FileStyle(const VelSettings& s) {
    std::string css = "table.d td{white-space:pre-wrap;overflow-wrap:anywhere;tab-size:";
    css += std::to_string(s.TabCount > 0 ? s.TabCount : 1);
    css += "}\ntable.d td.n{text-align:right;white-space:nowrap;color:";
    css += CssColor(s.Numb);
    css += "}\ntable.d td.n+td{border-right:1px solid #888}\n"
           "table.d tr:target td{outline:2px solid #000;outline-offset:-2px}\n"
           ".c{background:rgba(";
    const std::uint32_t show = s.Show;
    css += std::to_string(show & 0xFF) + "," + std::to_string((show >> 8) & 0xFF) + "," +
           std::to_string((show >> 16) & 0xFF);
    css += ",.35);border-radius:2px}\n"
           "a.mv{color:inherit}\na.mv::before{content:\"\\21AA\\00A0\"}\n"
           "table.bin{table-layout:auto;width:auto}\ntable.bin td{white-space:pre}\n"
           "tr.gap td{background:#d8d8d8;color:#333;text-align:center;font:italic 12px "
           "sans-serif;padding:2px}\n";
    return css;
}

const char* StateClass(int status) {
    switch (status) {
    case kRowSame:
        return "s0";
    case kRowOnly1:
        return "s1";
    case kRowOnly2:
        return "s2";
    case kRowGhost:
        return "sg";
    default:
        return "sf";
    }
}

class FileRowsHtml {
public:
    // The marks follow the options the comparison ran under, which the settings may
    // have left since.
    explicit FileRowsHtml(const FileComparison& doc) : doc_(doc), rows_(doc.result) {}

    void row(int i, std::string& out) const {
        RowText text1, text2;
        const ResultRow r1 = rows_.row(Side::Left, i, text1);
        const ResultRow r2 = rows_.row(Side::Right, i, text2);
        if (appendPlainRow(r1, r2, out))
            return;
        CharDiff marks;
        const bool marked = !doc_.binary && r1.status == kRowOnly1 && r2.status == kRowOnly2;
        if (marked)
            marks = ChangedCharacters(r1.view(), r2.view(), doc_.options);
        out += "<tr";
        // A moved line links to its other place: the row in file 1's order to the row in
        // file 2's order, and back.
        std::string link1, link2;
        if (r1.status == kRowOnly1 && r2.status == kRowGhost) {
            appendId(" id=\"m1-", r1.lineNo, out);
            link2 = "#m2-" + std::to_string(r2.lineNo);
        } else if (r1.status == kRowGhost && r2.status == kRowOnly2) {
            appendId(" id=\"m2-", r2.lineNo, out);
            link1 = "#m1-" + std::to_string(r1.lineNo);
        }
        out += '>';
        side(r1, link1, marked ? &marks.spans[0] : nullptr, out);
        side(r2, link2, marked ? &marks.spans[1] : nullptr, out);
        out += "</tr>\n";
    }

private:
    // Most rows of a text comparison: neither side moved nor marked, their texts plain.
    // Such a row is written into the room of one resize, in place of a piece at a time;
    // false (and `out` as it was) for any other row.
    bool appendPlainRow(const ResultRow& r1, const ResultRow& r2, std::string& out) const {
        const bool moved = (r1.status == kRowOnly1 && r2.status == kRowGhost) ||
                           (r1.status == kRowGhost && r2.status == kRowOnly2);
        const bool marked = r1.status == kRowOnly1 && r2.status == kRowOnly2;
        if (doc_.binary || moved || marked || !IsPlainHtmlText(r1.view()) ||
            !IsPlainHtmlText(r2.view()))
            return false;
        const std::size_t at = out.size();
        out.resize(at + 2 * kPlainSideRoom + r1.view().size() + r2.view().size() + 16);
        char* p = Put(&out[at], "<tr>");
        p = plainSide(r1, p);
        p = plainSide(r2, p);
        p = Put(p, "</tr>\n");
        out.resize(static_cast<std::size_t>(p - out.data()));
        return true;
    }

    // The cells of a plain side, as side() writes them, at `p`; returns their end.
    static char* plainSide(const ResultRow& r, char* p) {
        const char* state = StateClass(r.status);
        p = Put(p, "<td class=\"n ");
        p = Put(p, state);
        p = Put(p, "\">");
        if (r.lineNo != -1 || r.status == kRowGhost)
            p = std::to_chars(p, p + 16, r.lineNo).ptr;
        p = Put(p, "</td><td class=\"");
        p = Put(p, state);
        p = Put(p, "\">");
        p = Put(p, r.view());
        return Put(p, "</td>");
    }

    // The bytes of a plain side besides its text: the markup, a state and a number.
    static constexpr std::size_t kPlainSideRoom = 64;

    static char* Put(char* p, std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        return p + s.size();
    }

    static void appendId(const char* start, int lineNo, std::string& out) {
        out += start;
        out += std::to_string(lineNo);
        out += '"';
    }

    void number(const ResultRow& r, std::string& out) const {
        if (r.lineNo == -1 && r.status != kRowGhost)
            return;
        if (doc_.binary) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%05X", static_cast<unsigned>(r.lineNo));
            out += buf;
        } else {
            out += std::to_string(r.lineNo);
        }
    }

    void side(const ResultRow& r, const std::string& link, const std::vector<ByteSpan>* marks,
              std::string& out) const {
        const char* state = StateClass(r.status);
        out += "<td class=\"n ";
        out += state;
        out += "\">";
        if (!link.empty()) {
            out += "<a class=\"mv\" href=\"";
            out += link;
            out += "\" title=\"moved: go to its other place\">";
            number(r, out);
            out += "</a>";
        } else {
            number(r, out);
        }
        out += "</td><td class=\"";
        out += state;
        out += "\">";
        const std::string_view text = r.view();
        if (!marks) {
            AppendHtmlText(text, out);
        } else {
            int at = 0;
            for (const ByteSpan& m : *marks) {
                AppendHtmlText(text.substr(at, m.begin - at), out);
                out += "<span class=\"c\">";
                AppendHtmlText(text.substr(m.begin, m.end - m.begin), out);
                out += "</span>";
                at = m.end;
            }
            AppendHtmlText(text.substr(at), out);
        }
        out += "</td>";
    }

    const FileComparison& doc_;
    const RowSource rows_;
};

bool IsChanged(const FileComparison& doc, int i) {
    return doc.isChanged(i);
}

} // namespace

bool WriteResultsHtml(const FileComparison& doc, const VelSettings& s, const HtmlFileOptions& o,
                      ReportOutput& out) {
    std::string text;
    AppendHtmlPageStart(s, FileHead(doc, s), FileStyle(s), text);
    const int digits =
        doc.binary
            ? 6
            : std::max(3, static_cast<int>(std::to_string(std::max(doc.lineCount(Side::Left),
                                                                   doc.lineCount(Side::Right)))
                                               .size()));
    const std::string numberWidth = std::to_string(digits + 2) + "ch";
    text += std::string(doc.binary ? "<table class=\"d bin\">" : "<table class=\"d\">") +
            "\n<colgroup><col style=\"width:" + numberWidth +
            "\"><col><col style=\"width:" + numberWidth + "\"><col></colgroup>\n<thead><tr>";
    AppendHtmlPathCells(doc.paths, 2, text);
    text += "</tr></thead>\n<tbody>\n";
    out.writeRaw(text);

    const int rows = doc.rowCount();
    const RowWindow window =
        o.onlyDiff ? ChangedRowWindow(rows, o.context, [&](int i) { return IsChanged(doc, i); })
                   : WholeRowWindow(rows);
    const FileRowsHtml html(doc);
    auto make = [&](int k, std::string& part) {
        window.part(
            k, [&](int i) { html.row(i, part); },
            [&](int left) {
                part += "<tr class=\"gap\"><td colspan=\"4\">";
                part += std::to_string(left);
                part += left == 1 ? " row left out" : " rows left out";
                part += "</td></tr>\n";
            });
    };
    return FinishHtmlPage(
        out, TakeInOrder(window.partCount(), ReportThreads(), make, WriteRawParts(out)));
}

bool SaveResultsHtml(const FileComparison& doc, const VelSettings& s, const HtmlFileOptions& o,
                     const std::string& path) {
    return SaveReport(path, o.cancel,
                      [&](ReportOutput& out) { return WriteResultsHtml(doc, s, o, out); });
}

} // namespace vel

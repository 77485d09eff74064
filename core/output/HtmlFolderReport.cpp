#include "core/output/HtmlFolderReport.h"

#include "core/engine/CompareOptions.h"
#include "core/folders/DirComparison.h"
#include "core/output/FolderReport.h"
#include "core/output/HtmlPage.h"
#include "core/output/HtmlText.h"
#include "core/output/OrderedParts.h"
#include "core/output/ReportOutput.h"
#include "core/settings/Settings.h"

#include <algorithm>

namespace vel {

namespace {

HtmlPageHead FolderHead(const FolderReportInput& in, const VelSettings& s, const DirCounters& n,
                        bool same) {
    HtmlPageHead h;
    h.kind = "Folder comparison";
    h.paths = in.paths;
    h.options = {
        {"Completely Comparing Files by the Contents", OnOff(s.CheckCompletely)},
        {"Include Sub-Folder", OnOff(s.CheckNestDir)},
        {"Check Update Time", OnOff(s.CheckTimeStamp)},
        // The files of a folder compare by their bytes: the line filters do not apply.
        {"Line Filters", LineFiltersInForce(s).empty()
                             ? std::string("off")
                             : std::string("not used: files are compared by their bytes")},
        {"File Ext. Filter", s.ExtFilter && !GetCurrentExtFilter(s).empty() ? GetCurrentExtFilter(s)
                                                                            : std::string("off")},
    };
    const auto four = [](int a, int b, int c, int d) {
        return std::to_string(a) + " same, " + std::to_string(b) + " different, " +
               std::to_string(c) + " only in [1], " + std::to_string(d) + " only in [2]";
    };
    h.counts = {
        {"Result", same ? "Same Folder" : "Different Folder"},
        {"Files", four(n.sameFiles, n.diffFiles, n.filesOnlyIn1, n.filesOnlyIn2)},
        {"Folders", four(n.sameFolders, n.diffFolders, n.foldersOnlyIn1, n.foldersOnlyIn2)},
    };
    return h;
}

const char* const kFolderStyle = "table.d td{white-space:pre-wrap;overflow-wrap:anywhere}\n"
                                 "table.d td.z,table.d td.m{text-align:right;white-space:nowrap}\n"
                                 "table.d td.m+td{border-left:1px solid #888}\n";

const char* StateClass(const CDirItem& e, Side side) {
    if (IsPlaceholder(e.Status, side))
        return "sf";
    return e.Status == kDirDiff1 ? "s1" : e.Status == kDirDiff2 ? "s2" : "s0";
}

void AppendSide(const CDirItem& e, const std::string& name, Side side, std::string& out) {
    const char* state = StateClass(e, side);
    const bool absent = IsPlaceholder(e.Status, side);
    // A row of a tree is named by its path below the compared folder: it shows its own
    // name, indented by its depth, and the path as its title. ('/' is never a byte of a
    // multibyte character.)
    const std::size_t slash = absent ? std::string::npos : name.rfind('/');
    out += "<td class=\"";
    out += state;
    out += '"';
    if (slash != std::string::npos) {
        const long depth = std::count(name.begin(), name.end(), '/');
        out += " style=\"padding-left:" + std::to_string(6 + 20 * depth) + "px\" title=\"";
        AppendHtmlText(name, out, false);
        out += '"';
    }
    out += '>';
    if (!absent) {
        AppendHtmlText(slash == std::string::npos ? name : name.substr(slash + 1), out);
        if (!e.IsFile && !e.isDotDot())
            out += '/';
    }
    out += "</td><td class=\"z ";
    out += state;
    out += "\">";
    if (!absent) {
        const std::string size = FolderSizeText(e);
        AppendHtmlText(size.substr(size.find_first_not_of(' ') == std::string::npos
                                       ? size.size()
                                       : size.find_first_not_of(' ')),
                       out);
    }
    out += "</td><td class=\"m ";
    out += state;
    out += "\">";
    if (!absent)
        AppendHtmlText(e.UpdateTime, out);
    out += "</td>";
}

} // namespace

bool WriteFolderResultsHtml(const FolderReportInput& in, const VelSettings& s, bool onlyDiff,
                            const DirCounters& counters, bool same, ReportOutput& out) {
    std::string text;
    AppendHtmlPageStart(s, FolderHead(in, s, counters, same), kFolderStyle, text);
    text += "<table class=\"d\">\n<colgroup>";
    for (int k = 0; k < 2; ++k)
        text += "<col><col style=\"width:13ch\"><col style=\"width:18ch\">";
    text += "</colgroup>\n<thead><tr>";
    AppendHtmlPathCells(in.paths, 3, text);
    text += "</tr>\n<tr>";
    for (int k = 0; k < 2; ++k)
        text += "<th>Name</th><th>Size</th><th>Update Time</th>";
    text += "</tr></thead>\n<tbody>\n";
    out.writeRaw(text);
    const int parts = (in.rowCount + kReportPartRows - 1) / kReportPartRows;
    auto make = [&](int k, std::string& part) {
        const int end = std::min(in.rowCount, (k + 1) * kReportPartRows);
        for (int j = k * kReportPartRows; j < end; ++j) {
            const CDirItem& e1 = ReportEntry(in, j, Side::Left);
            const CDirItem& e2 = ReportEntry(in, j, Side::Right);
            if (onlyDiff && e1.Status == kDirSame && e2.Status == kDirSame)
                continue;
            part += "<tr>";
            AppendSide(e1, ReportName(in, j, Side::Left, e1), Side::Left, part);
            AppendSide(e2, ReportName(in, j, Side::Right, e2), Side::Right, part);
            part += "</tr>\n";
        }
    };
    return FinishHtmlPage(out, TakeInOrder(parts, ReportThreads(), make, WriteRawParts(out)));
}

bool SaveFolderResultsHtml(const FolderReportInput& in, const VelSettings& s, bool onlyDiff,
                           const DirCounters& counters, bool same, const std::string& path) {
    return SaveReport(path, in.cancel, [&](ReportOutput& out) {
        return WriteFolderResultsHtml(in, s, onlyDiff, counters, same, out);
    });
}

} // namespace vel

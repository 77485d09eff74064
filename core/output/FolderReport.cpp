#include "core/output/FolderReport.h"

#include "core/folders/DirTexts.h"
#include "core/output/ReportOutput.h"
#include "core/output/ReportText.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"
#include "core/text/TextColumns.h"
#include "core/text/VisibleText.h"

#include <algorithm>
#include <set>

namespace vel {

namespace {

constexpr int kSizeColumn = 14;
constexpr int kTimeColumn = 17;

bool IsPlaceholder(const CDirItem& e) {
    return e.Status == -1 || e.Status == -2;
}

// The mark, '|' and the name as the name column shows them.
void MakeNameText(const CDirItem& e, const std::string& name, std::string& scratch) {
    scratch = FolderEntryMark(e.Status);
    scratch += '|';
    AppendVisible(name, scratch); // a newline or an ESC in a name is shown, not obeyed
}

void AppendNameColumn(const CDirItem& e, const std::string& name, int n, std::string& scratch,
                      std::string& line) {
    MakeNameText(e, name, scratch);
    AppendCutToWidth(scratch, n, line);
}

bool LeftOutOfText(const CDirItem& e1, const CDirItem& e2, bool onlyDiff) {
    return onlyDiff && FolderEntryMark(e1.Status)[0] == ' ' && FolderEntryMark(e2.Status)[0] == ' ';
}

// Paths below the compared folder are never cut: paths cut to the column would read the
// same where only their ends differ (x.opt-1.pyc and x.opt-2.pyc). The name column widens
// to the widest of the rows written. Names of one level keep the given width, unless two
// of one side would read the same cut to it: then the column widens as for paths.
int NameColumnChars(const FolderReportInput& in, int n, bool onlyDiff) {
    int widest = n;
    bool cutAlike = false;
    PerSide<std::set<std::string>> cutNames;
    std::string scratch, cut;
    for (int j = 0; j < in.rowCount; ++j) {
        const CDirItem& e1 = ReportEntry(in, j, Side::Left);
        const CDirItem& e2 = ReportEntry(in, j, Side::Right);
        if (LeftOutOfText(e1, e2, onlyDiff))
            continue;
        for (Side side : kBothSides) {
            const CDirItem& e = side == Side::Left ? e1 : e2;
            if (IsPlaceholder(e))
                continue;
            MakeNameText(e, ReportName(in, j, side, e), scratch);
            widest = std::max(widest, TextColumns(scratch));
            if (in.nameOf || cutAlike)
                continue;
            cut.clear();
            AppendCutToWidth(scratch, n, cut);
            // The names compared without their marks (one character and '|').
            cutAlike =
                !cutNames[side].insert(cut.substr(std::min<std::size_t>(2, cut.size()))).second;
        }
    }
    return in.nameOf || cutAlike ? widest : n;
}

void AppendSizeColumn(const CDirItem& e, std::string& line) {
    if (IsPlaceholder(e))
        line.append(kSizeColumn, ' ');
    else
        line += FolderSizeText(e);
}

void AppendTextSide(const CDirItem& e, const std::string& name, int n, bool wide,
                    std::string& scratch, std::string& line) {
    AppendNameColumn(e, name, n, scratch, line);
    if (wide)
        AppendSizeColumn(e, line);
    line += ' ';
    if (wide) {
        if (IsPlaceholder(e))
            line.append(kTimeColumn, ' ');
        else
            line += e.UpdateTime;
    }
}

void AppendElement(const char* tag, const std::string& data, bool escape, std::string& block) {
    block += "<diff:";
    block += tag;
    block += ">\n";
    if (escape)
        AppendXmlCharData(data, block);
    else
        block += data;
    block += "</diff:";
    block += tag;
    block += ">\n";
}

void AppendXmlSide(const char* tag, const CDirItem& e, const std::string& name,
                   std::string& block) {
    const bool placeholder = IsPlaceholder(e);
    block += "<diff:";
    block += tag;
    block += ">\n";
    block += "<diff:fname>\n";
    AppendXmlName(name, block);
    block += "</diff:fname>\n";
    AppendElement("attr", FolderEntryAttr(e.Status), false, block);
    AppendElement("size", !placeholder && e.IsFile ? std::to_string(e.size()) : std::string(),
                  false, block);
    AppendElement("time", placeholder ? std::string() : e.UpdateTime, true, block);
    block += "</diff:";
    block += tag;
    block += ">\n";
}

void AppendHeaderPath(const std::string& path, int width, std::string& line) {
    AppendCutToWidth(VisibleText(AbbreviatePath(path, width, true)), width, line);
}

} // namespace

std::string ReportName(const FolderReportInput& in, int j, Side side, const CDirItem& e) {
    if (IsPlaceholder(e))
        return std::string();
    return in.nameOf ? in.nameOf(j, side) : e.Name;
}

std::string FolderSizeText(const CDirItem& e) {
    if (!e.IsFile)
        return "           ---";
    std::string size = GroupDigits(std::to_string(e.size()), 3);
    if (size.size() > kSizeColumn)
        size.erase(0, size.size() - kSizeColumn);
    size.insert(0, kSizeColumn - size.size(), ' ');
    return size;
}

bool WriteFolderResultsText(const FolderReportInput& in, int rowChars, bool onlyDiff,
                            ReportOutput& out) {
    const int v = rowChars;
    const bool wide = v > 50;
    const int n = NameColumnChars(in, wide ? v - 34 : v - 3, onlyDiff);
    std::string line = "[1] : ";
    AppendHeaderPath(in.paths[Side::Left], v - 8, line);
    line += "|| [2] : ";
    AppendHeaderPath(in.paths[Side::Right], v - 8, line);
    line += '\n';
    out.write(line);

    std::string scratch;
    for (int j = 0; j < in.rowCount && out.ok(); ++j) {
        const CDirItem& e1 = ReportEntry(in, j, Side::Left);
        const CDirItem& e2 = ReportEntry(in, j, Side::Right);
        if (LeftOutOfText(e1, e2, onlyDiff))
            continue;
        line.clear();
        AppendTextSide(e1, ReportName(in, j, Side::Left, e1), n, wide, scratch, line);
        line += "|| ";
        AppendTextSide(e2, ReportName(in, j, Side::Right, e2), n, wide, scratch, line);
        line += '\n';
        out.write(line);
    }
    return out.commit();
}

bool WriteFolderResultsXml(const FolderReportInput& in, bool onlyDiff, ReportOutput& out) {
    out.write(XmlReportHead("foldercomp", "folder", in.paths));
    std::string block;
    for (int j = 0; j < in.rowCount && out.ok(); ++j) {
        const CDirItem& e1 = ReportEntry(in, j, Side::Left);
        const CDirItem& e2 = ReportEntry(in, j, Side::Right);
        if (onlyDiff && FolderEntryAttr(e1.Status)[0] == 'S' &&
            FolderEntryAttr(e2.Status)[0] == 'S')
            continue;
        block = "<diff:linedata num = \"";
        block += std::to_string(j);
        block += "\">\n";
        AppendXmlSide("line1", e1, ReportName(in, j, Side::Left, e1), block);
        AppendXmlSide("line2", e2, ReportName(in, j, Side::Right, e2), block);
        block += "</diff:linedata>\n";
        out.write(block);
    }
    out.write("</diff:foldercomp>\n");
    return out.commit();
}

bool SaveResultsText(const FolderReportInput& in, const std::string& path, int rowChars,
                     bool onlyDiff) {
    if (rowChars < kFolderReportMinChars)
        return false;
    return SaveReport(path, in.cancel, [&](ReportOutput& out) {
        return WriteFolderResultsText(in, rowChars, onlyDiff, out);
    });
}

bool SaveResultsXml(const FolderReportInput& in, const std::string& path, int rowChars,
                    bool onlyDiff) {
    if (rowChars < kFolderReportMinChars)
        return false;
    return SaveReport(path, in.cancel,
                      [&](ReportOutput& out) { return WriteFolderResultsXml(in, onlyDiff, out); });
}

} // namespace vel

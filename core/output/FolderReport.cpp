#include "core/output/FolderReport.h"

#include "core/folders/DirTexts.h"
#include "core/output/ReportOutput.h"
#include "core/output/ReportText.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"
#include "core/text/TextColumns.h"
#include "core/text/VisibleText.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vel {

namespace {

constexpr int kSizeColumn = 14;
constexpr int kTimeColumn = 17;

bool IsPlaceholder(const CDirItem& e) {
    return e.Status == -1 || e.Status == -2;
}

bool LeftOutOfText(const CDirItem& e1, const CDirItem& e2, bool onlyDiff) {
    return onlyDiff && FolderEntryMark(e1.Status)[0] == ' ' && FolderEntryMark(e2.Status)[0] == ' ';
}

// The name texts of the rows the text report writes, made in one walk over the rows:
// the column's width depends on all of them and is known only at the end.
struct NameColumn {
    std::vector<int> rows;            // the display positions written
    std::string texts;                // each row's left and right name text, back to back
    std::vector<std::size_t> ends{0}; // the end of each text in `texts`
    int chars = 0;

    std::string_view text(std::size_t row, Side side) const {
        const std::size_t i = 2 * row + (side == Side::Left ? 0 : 1);
        return std::string_view(texts).substr(ends[i], ends[i + 1] - ends[i]);
    }
};

// Of a name text, what the column shows of it cut to `n` without the mark and '|' (both
// one column) and without the spaces that pad it: two texts read alike cut to the
// column exactly when these are equal.
std::string_view CutName(std::string_view text, int n) {
    std::string_view cut = text.substr(0, PrefixForColumns(text, n)).substr(2);
    while (!cut.empty() && cut.back() == ' ')
        cut.remove_suffix(1);
    return cut;
}

// Whether two entries of one side read the same cut to `n`.
bool TwoReadAlike(const FolderReportInput& in, const NameColumn& c, int n) {
    std::vector<std::string_view> cuts;
    for (Side side : kBothSides) {
        cuts.clear();
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            if (!IsPlaceholder(ReportEntry(in, c.rows[row], side)))
                cuts.push_back(CutName(c.text(row, side), n));
        std::sort(cuts.begin(), cuts.end());
        if (std::adjacent_find(cuts.begin(), cuts.end()) != cuts.end())
            return true;
    }
    return false;
}

// Paths below the compared folder are never cut: paths cut to the column would read the
// same where only their ends differ (x.opt-1.pyc and x.opt-2.pyc). The name column widens
// to the widest of the rows written. Names of one level keep the given width, unless two
// of one side would read the same cut to it: then the column widens as for paths.
NameColumn MakeNameColumn(const FolderReportInput& in, int n, bool onlyDiff) {
    NameColumn c;
    int widest = n;
    for (int j = 0; j < in.rowCount; ++j) {
        const CDirItem& e1 = ReportEntry(in, j, Side::Left);
        const CDirItem& e2 = ReportEntry(in, j, Side::Right);
        if (LeftOutOfText(e1, e2, onlyDiff))
            continue;
        for (Side side : kBothSides) {
            const CDirItem& e = side == Side::Left ? e1 : e2;
            const std::size_t begin = c.texts.size();
            c.texts += FolderEntryMark(e.Status);
            c.texts += '|';
            // a newline or an ESC in a name is shown, not obeyed
            AppendVisible(ReportName(in, j, side, e), c.texts);
            c.ends.push_back(c.texts.size());
            if (!IsPlaceholder(e))
                widest = std::max(widest, TextColumns(std::string_view(c.texts).substr(begin)));
        }
        c.rows.push_back(j);
    }
    c.chars = in.nameOf || TwoReadAlike(in, c, n) ? widest : n;
    return c;
}

void AppendSizeColumn(const CDirItem& e, std::string& line) {
    if (IsPlaceholder(e))
        line.append(kSizeColumn, ' ');
    else
        line += FolderSizeText(e);
}

void AppendTextSide(const CDirItem& e, std::string_view nameText, int n, bool wide,
                    std::string& line) {
    AppendCutToWidth(nameText, n, line);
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
    const NameColumn names = MakeNameColumn(in, wide ? v - 34 : v - 3, onlyDiff);
    std::string line = "[1] : ";
    AppendHeaderPath(in.paths[Side::Left], v - 8, line);
    line += "|| [2] : ";
    AppendHeaderPath(in.paths[Side::Right], v - 8, line);
    line += '\n';
    out.write(line);

    for (std::size_t row = 0; row < names.rows.size() && out.ok(); ++row) {
        const int j = names.rows[row];
        line.clear();
        for (Side side : kBothSides) {
            AppendTextSide(ReportEntry(in, j, side), names.text(row, side), names.chars, wide,
                           line);
            if (side == Side::Left)
                line += "|| ";
        }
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

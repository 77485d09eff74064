#include "core/engine/ResultChecks.h"

#include "core/engine/LineEquality.h"
#include "core/engine/RowSource.h"

namespace vel {
namespace {

bool Shown(const ResultRow& row) {
    return row.status != kRowFiller1 && row.status != kRowFiller2 && row.status != kRowGhost;
}

std::string Fault(const char* what, std::size_t row) {
    return std::string(what) + " at row " + std::to_string(row);
}

std::string CheckLineNumbers(const std::vector<ResultRow>& rows, int lineCount, int listCount,
                             const char* side) {
    int expected = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!Shown(rows[i]))
            continue;
        if (rows[i].lineNo != expected || rows[i].lineIndex != expected - 1)
            return Fault((std::string(side) + " line number out of order").c_str(), i);
        ++expected;
    }
    if (expected - 1 != lineCount || lineCount != listCount)
        return std::string(side) + " line count " + std::to_string(lineCount) + ", rows show " +
               std::to_string(expected - 1) + ", file has " + std::to_string(listCount);
    return std::string();
}

std::string CheckByteOffsets(const RowSource& rows, Side s, std::uint64_t fileSize,
                             const char* side) {
    std::uint64_t expected = 0;
    int number = 0;
    RowText text;
    for (int i = 0; i < rows.count(); ++i) {
        const ResultRow row = rows.row(s, i, text);
        if (row.status == kRowFiller1 || row.status == kRowFiller2)
            continue;
        if (row.lineIndex != number++)
            return Fault((std::string(side) + " row number out of order").c_str(),
                         static_cast<std::size_t>(i));
        if (row.status == kRowGhost)
            continue;
        if (static_cast<std::uint64_t>(row.lineNo) != expected || row.length != 65)
            return Fault((std::string(side) + " byte offset out of order").c_str(),
                         static_cast<std::size_t>(i));
        std::size_t gap = std::string_view(row.text, 65).find("  ");
        expected += (gap + 1) / 3;
    }
    if (expected != fileSize)
        return std::string(side) + " rows show " + std::to_string(expected) + " bytes";
    return std::string();
}

std::string CheckSamePairs(FileComparison& doc, const CompareOptions& o) {
    const ResultArrays& r = doc.result;
    for (std::size_t i = 0; i < r.rows[Side::Left].size(); ++i) {
        const ResultRow& a = r.rows[Side::Left][i];
        const ResultRow& b = r.rows[Side::Right][i];
        if (a.status != kRowSame || b.status != kRowSame)
            continue;
        int x = a.lineNo - 1, y = b.lineNo - 1;
        if (x < 0 || x >= doc.lists[Side::Left].count() || y < 0 ||
            y >= doc.lists[Side::Right].count())
            return Fault("same row outside the files", i);
        if (doc.lists[Side::Left][x].partner != y || doc.lists[Side::Right][y].partner != x)
            return Fault("same row of lines that are not partners", i);
        if (!LinesEqual(doc.lists[Side::Left], x, doc.lists[Side::Right], y, o))
            return Fault("same row of unequal lines", i);
    }
    return std::string();
}

} // namespace

std::string CheckResultInvariants(FileComparison& doc, const CompareOptions& o) {
    const ResultArrays& r = doc.result;
    std::string fault;
    if (o.binary) {
        const BinaryRows& b = r.binaryRows;
        for (Side side : kBothSides) {
            int next = 0;
            for (const BinaryRowRun& run : b.runs[side])
                if (run.firstRow != next || run.count <= 0)
                    return "runs that do not cover the rows in order";
                else
                    next += run.count;
            if (next != b.rowCount)
                return "sides of unequal row counts";
        }
        const RowSource rows(r);
        if (!(fault = CheckByteOffsets(rows, Side::Left, doc.fileSizes[Side::Left], "left"))
                 .empty())
            return fault;
        return CheckByteOffsets(rows, Side::Right, doc.fileSizes[Side::Right], "right");
    }
    if (r.rows[Side::Left].size() != r.rows[Side::Right].size())
        return "row arrays of unequal length";
    if (!(fault = CheckLineNumbers(r.rows[Side::Left], r.lineCounts[Side::Left],
                                   doc.lists[Side::Left].count(), "left"))
             .empty())
        return fault;
    if (!(fault = CheckLineNumbers(r.rows[Side::Right], r.lineCounts[Side::Right],
                                   doc.lists[Side::Right].count(), "right"))
             .empty())
        return fault;
    return CheckSamePairs(doc, o);
}

} // namespace vel

#include "core/merge/MergeCompare.h"

#include "core/engine/FileCompareJob.h"

namespace vel {

bool SidesEqual(const MergeSides& m) {
    const std::vector<MergeLine>& a = m.lines(Side::Left);
    const std::vector<MergeLine>& b = m.lines(Side::Right);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].breakKind != b[i].breakKind || a[i].view() != b[i].view())
            return false;
    return true;
}

JobEnd CompareSidesAgain(FileComparison& doc, const VelSettings& settings, const MergeSides& m,
                         const JobContext& job) {
    CompareJobIo io;
    io.setLineBreakMode = [](int) {};
    // The job loads each side into its own list of the document, on two threads.
    io.load = [&doc, &m](const std::string&, int, bool, std::uint64_t& size, int, LineList& out,
                         const JobContext&) {
        const Side side = &out == &doc.lists[Side::Left] ? Side::Left : Side::Right;
        out.clear();
        out.reserve(m.lines(side).size());
        size = 0;
        for (const MergeLine& l : m.lines(side)) {
            out.appendShared(l.text, static_cast<std::size_t>(l.length), l.breakKind);
            size += static_cast<std::uint64_t>(l.length) + (l.breakKind == 1 ? 2 : 1);
        }
        out.source = m.source(side);
        return LoadOutcome::Ok;
    };
    io.sameContents = [&m](const std::string&, const std::string&, int, MessageSink*) {
        return SidesEqual(m) && m.source(Side::Left).mode == m.source(Side::Right).mode ? 1 : 0;
    };
    const PerSide<std::string> paths = doc.paths;
    const JobEnd end =
        RunFileCompareJob(doc, settings, paths[Side::Left], paths[Side::Right], job, io);
    doc.paths = paths;
    return end;
}

int RowOfLine(const ResultArrays& result, Side side, int lineIndex) {
    const std::vector<ResultRow>& rows = result.rows[side];
    if (rows.empty())
        return -1;
    const int own = OwnRowStatus(side);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ResultRow& row = rows[static_cast<std::size_t>(r)];
        if ((row.status == kRowSame || row.status == own) && row.lineIndex >= lineIndex)
            return r;
    }
    return static_cast<int>(rows.size()) - 1;
}

} // namespace vel

#include "core/engine/FileCompareJob.h"

#include "core/engine/AnchoredMatch.h"
#include "core/engine/BlockAssembly.h"
#include "core/engine/LineEquality.h"
#include "core/engine/LineFiltering.h"
#include "core/engine/Matcher.h"
#include "core/engine/ResultBuilder.h"
#include "core/engine/ResultChecks.h"
#include "core/settings/Settings.h"

#include <cstdio>
#include <exception>
#include <new>
#include <thread>

namespace vel {
namespace {

constexpr int kDefaultBlockBytes = 4194304;

class CompareRun {
public:
    CompareRun(FileComparison& doc, const VelSettings& s, const CompareOptions& o,
               const JobContext& job, const CompareJobIo& io)
        : doc_(doc), s_(s), o_(o), job_(job), io_(io) {}

    // Loading, matching and assembling; Ok with the blocks in `blocks`.
    LoadOutcome compareLists(const std::string& path1, const std::string& path2, RangeList& blocks);
    // Set when the line filters could not be applied to a side; compareLists then
    // returns CannotOpen, and the run fails with this message.
    const std::string& filterFailure() const { return filterFailure_; }

private:
    bool fitsInMemory(const std::string& path1, const std::string& path2) const;
    // What one side's load gives before the document takes it over.
    struct Loaded {
        LoadOutcome out = LoadOutcome::Ok;
        std::uint64_t size = 0;
        FilterResult filtered;
    };
    Loaded load(Side side, const std::string& path);
    LoadOutcome record(Side side, const std::string& path, const Loaded& l);

    FileComparison& doc_;
    const VelSettings& s_;
    const CompareOptions& o_;
    const JobContext& job_;
    const CompareJobIo& io_;
    std::string filterFailure_;
};

// Runs on the thread of its side: the line-break mode is the loading thread's own.
CompareRun::Loaded CompareRun::load(Side side, const std::string& path) {
    const bool first = side == Side::Left;
    io_.setLineBreakMode(first ? s_.ReturnModeL : s_.ReturnModeR);
    int mode = o_.binary ? s_.BinSize : first ? s_.ReadModeL : s_.ReadModeR;
    Loaded l;
    LineList& list = doc_.lists[side];
    // Binary analysis keeps the files' bytes alone; the matching makes records only for
    // the stretches between identical ones.
    if (o_.binary)
        list.bytes().setPacked();
    l.out = io_.load(path, mode, o_.binary, l.size, first ? s_.LineEnd1 : s_.LineEnd2, list, job_);
    if (l.out == LoadOutcome::Ok && o_.binary)
        list.bytes().pack();
    if (l.out != LoadOutcome::Ok || o_.binary)
        return l;
    // Row ranges are a matter of lines: binary analysis, which ignores the range end,
    // ignores its start as well, so that every byte keeps its text.
    ApplyRowRangeStart(list, first ? s_.LineStart1 : s_.LineStart2);
    if (o_.filtersLines()) {
        // The filters hash the lines as they leave them.
        l.filtered = FilterLines(list, o_, job_.abort);
        if (l.filtered.outcome == FilterOutcome::Aborted)
            l.out = LoadOutcome::Aborted;
        return l;
    }
    // The first matching round reads every line's hash: worked out here, they take
    // both loading threads, while the texts are still in the cache.
    for (int i = 0; i < list.count(); ++i)
        LineHash(list[i], o_);
    return l;
}

// Binary analysis of files too large for the memory the system can give is refused
// before it starts: the kernel would grant the pages and then end the process.
bool CompareRun::fitsInMemory(const std::string& path1, const std::string& path2) const {
    if (!o_.binary || !io_.fileSize || !io_.availableMemory)
        return true;
    const std::uint64_t bytes = io_.fileSize(path1) + io_.fileSize(path2);
    const std::uint64_t perByte = BinaryBytesPerInputByte();
    return bytes <= io_.availableMemory() / perByte;
}

LoadOutcome CompareRun::record(Side side, const std::string& path, const Loaded& l) {
    if (l.out != LoadOutcome::Ok)
        return l.out;
    doc_.paths[side] = path;
    doc_.fileSizes[side] = l.size;
    return l.out;
}

// Both files load at once, the second on a thread of its own; the document takes them
// over in order, so that a first file that fails is reported as it would be alone.
LoadOutcome CompareRun::compareLists(const std::string& path1, const std::string& path2,
                                     RangeList& blocks) {
    if (!fitsInMemory(path1, path2))
        return LoadOutcome::OutOfMemory;
    job_.report(10);
    Loaded second;
    std::exception_ptr fault;
    std::thread other([&] {
        try {
            second = load(Side::Right, path2);
        } catch (...) {
            fault = std::current_exception(); // handed on as the job's own
        }
    });
    Loaded first;
    try {
        first = load(Side::Left, path1);
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (fault)
        std::rethrow_exception(fault);
    LoadOutcome out = record(Side::Left, path1, first);
    if (out != LoadOutcome::Ok)
        return out;
    job_.report(30);
    if ((out = record(Side::Right, path2, second)) != LoadOutcome::Ok)
        return out;
    for (Side side : {Side::Left, Side::Right}) {
        const FilterResult& f = (side == Side::Left ? first : second).filtered;
        if (f.outcome == FilterOutcome::TooComplex) {
            filterFailure_ = FilterLimitMessage(f, SideNumber(side));
            return LoadOutcome::CannotOpen;
        }
    }
    job_.report(50);
    if (job_.aborted())
        return LoadOutcome::Aborted;
    RangeList runs1, runs2;
    // Large gaps of binary analysis are matched at once only as far as the memory free
    // now holds them (the files were let in for one gap at a time).
    const MatchControl control{job_.abort, job_.matchProbe, 0,
                               o_.binary && io_.availableMemory ? io_.availableMemory() : 0};
    const bool matched =
        o_.binary ? MatchBytes(doc_.lists[Side::Left].bytes(), doc_.lists[Side::Right].bytes(), o_,
                               runs1, runs2, control)
                  : MatchLists(doc_.lists[Side::Left], doc_.lists[Side::Right], o_, runs1, runs2,
                               control);
    if (!matched)
        return LoadOutcome::Aborted;
    job_.report(80);
    blocks = AssembleBlocks(runs1, runs2, o_.checkMove);
    job_.report(100);
    return LoadOutcome::Ok;
}

void SetTitle(FileComparison& doc, int changes, bool identical) {
    doc.noDifference = changes == 0;
    doc.differenceCount = changes;
    doc.titleSuffix.clear();
    if (changes > 0) {
        char count[32];
        std::snprintf(count, sizeof count, " (%d)", changes);
        doc.titleSuffix = count;
        if (identical)
            doc.titleSuffix += " (SAME)";
    } else if (!identical) {
        doc.titleSuffix = " (DIFF)";
    }
}

JobEnd End(FileComparison& doc, const JobContext& job, JobEnd how) {
    if (how != JobEnd::Finished) {
        doc.result.clear();
        for (LineList& list : doc.lists)
            list.clear();
    }
    return job.end(how);
}

} // namespace

const char* const kNotEnoughMemoryText =
    "Abort Compare : not enough memory to compare these files.";

// A byte's record and, while the bytes are matched, its key in the hash map and the
// key's hash (the in-order walks' cursors live in the records). The matching's other
// arrays are smaller: the copy of a bucket of keys that a large map's sort holds, a
// table of the cursors a record cannot hold, the folded rows once the maps are gone.
// That is the cost of a byte the matcher runs on: the stretches that anchored matching
// pairs as they stand cost their packed byte and their rows, and large gaps are matched
// at once only as far as the memory free then holds them (MatchControl::memory).
std::uint64_t BinaryBytesPerInputByte() {
    return kMatchedByteCost;
}

void ApplyRowRangeStart(LineList& list, int lineStart) {
    const unsigned start = static_cast<unsigned>(lineStart);
    if (start == 0)
        return;
    for (int i = 0; i < list.count() && static_cast<unsigned>(LineList::lineNo(i)) < start; ++i)
        list.freeText(i);
}

JobEnd RunFileCompareJob(FileComparison& doc, const VelSettings& s, const std::string& path1,
                         const std::string& path2, const JobContext& job, const CompareJobIo& io) {
    doc.result.clear();
    const CompareOptions o = MakeCompareOptions(s);
    doc.columnStart = s.AreaStart;
    doc.columnEnd = s.AreaEnd;
    doc.options = o;
    doc.binary = o.binary;
    RangeList blocks;
    LoadOutcome out;
    if (o.lineFilterError) {
        // A list that does not compile is not applied in part: nothing is compared.
        job.message(FilterErrorMessage(*o.lineFilterError));
        return End(doc, job, JobEnd::Failed);
    }
    CompareRun run(doc, s, o, job, io);
    try {
        out = run.compareLists(path1, path2, blocks);
        // The rows show the lines' own texts, whatever the filters compared.
        for (LineList& list : doc.lists)
            list.restoreShownTexts();
        if (out == LoadOutcome::Ok)
            BuildResultRows(blocks, doc.lists[Side::Left], doc.lists[Side::Right], o.binary,
                            doc.result);
    } catch (const std::bad_alloc&) {
        out = LoadOutcome::OutOfMemory;
    }
    if (out == LoadOutcome::ReadError || out == LoadOutcome::OutOfMemory) {
        blocks = RangeList();
        job.message(out == LoadOutcome::ReadError ? "Abort Compare : File Read Error!"
                                                  : kNotEnoughMemoryText);
        doc.paths = {};
        return End(doc, job, JobEnd::Failed);
    }
    if (!run.filterFailure().empty()) {
        job.message(run.filterFailure());
        doc.paths = {};
        return End(doc, job, JobEnd::Failed);
    }
    if (out != LoadOutcome::Ok)
        return End(doc, job, job.aborted() ? JobEnd::Aborted : JobEnd::Failed);
    blocks = RangeList();
    doc.bookmarks.resize(static_cast<std::size_t>(doc.rowCount()), 0);
    int blockBytes = s.ReadBlockBytes > 0 ? s.ReadBlockBytes : kDefaultBlockBytes;
    bool identical = doc.fileSizes[Side::Left] == doc.fileSizes[Side::Right] &&
                     io.sameContents(doc.paths[Side::Left], doc.paths[Side::Right], blockBytes,
                                     job.messages) == 1;
    SetTitle(doc, CountChangeBlocks(doc.result, doc.counts), identical);
#if VEL_CHECKS
    std::string fault = CheckResultInvariants(doc, o);
    if (!fault.empty()) {
        std::fprintf(stderr, "vel: comparison result broken: %s\n", fault.c_str());
        std::abort();
    }
#endif
    // An abort confirmed after the matching still ends the run as aborted.
    return End(doc, job, job.aborted() ? JobEnd::Aborted : JobEnd::Finished);
}

} // namespace vel

#pragma once
// Reading one input file of a file comparison into a LineList: one record per line in
// the internal code page, or in binary analysis one per byte in the list's bytes().

#include "core/jobs/JobContext.h"
#include "core/text/LineList.h"

#include <cstdint>
#include <string>

namespace vel {

enum class LoadOutcome {
    Ok,
    CannotOpen,  // the job ends as failed, no message
    ReadError,   // the job shows "Abort Compare : File Read Error!", then fails
    OutOfMemory, // the job shows that memory is short, then fails
    Aborted,     // the job's abort flag was seen
};

// Selects the line separators for the next ReadFileLines: 0 <Auto> (CR, LF, CR LF),
// 1 CR LF only, 2 CR only, 3 LF only. State of the calling thread, for the loads it
// makes while the one comparison that runs at a time is running.
void SetLineBreakMode(int returnMode);

// Reads `path` into `out` (emptied first). `mode` is the read mode 0..5 (SJIS, EUC,
// JIS, Unicode, UTF-8, <Auto>), or the BinSize index 0..3 when `binary` is set.
// `lastLine` is the row range end of this side (0: no limit; ignored in binary).
// `fileSize` receives the file's length as soon as it is open. On any outcome but Ok
// the list is left empty. The list's `source` tells how the text was read. The job's
// abort flag is polled after each block read; the rest of the context is not used.
LoadOutcome ReadFileLines(const std::string& path, int mode, bool binary, std::uint64_t& fileSize,
                          int lastLine, LineList& out, const JobContext& job = JobContext());

// Cuts `path` into the same lines as ReadFileLines did when it read the file in
// `form` (its resolved mode, byte order and byte-order mark) under `returnMode`, but
// keeps each line's bytes as they are on disk (UTF-16 units in the file's byte order):
// the mark, then each line's text and break, add up to the file. What saving copies
// unchanged lines from; `out.source` tells whether the file is still the one read (a
// missing mark leaves its prefix empty). A lone last byte of a UTF-16 file ends its
// last line as a unit with a zero byte, as it is read. Nothing aborts it.
LoadOutcome ReadRawLines(const std::string& path, const TextSource& form, int returnMode,
                         LineList& out);

} // namespace vel

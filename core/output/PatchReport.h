#pragma once
// A file comparison as a unified diff that GNU patch and git apply take: made from the
// comparison's own rows (a moved line is a deletion at one place and an addition at the
// other), in the bytes of the files as read, so that applying it turns the first file
// into the second byte for byte.

#include "core/Side.h"
#include "core/engine/ResultRows.h"
#include "core/text/RawLines.h"

#include <string>

namespace vel {

class ReportOutput;
struct VelSettings;

// Unchanged lines shown around each change unless the run asks for another number.
constexpr int kDefaultPatchContext = 3;

// What in the settings makes the rows unfit for a patch: the settings key and what it
// does, e.g. "Option/IgnoreLargeLetter (ignore case)"; empty when nothing does. Such an
// option pairs lines whose bytes differ (or leaves lines out of the comparison), so
// the patch could not reproduce the second file.
std::string PatchBlocker(const VelSettings& s);

// The "--- " or "+++ " header text of a side: the path as the file system names it
// (C-quoted when it holds a control character, a quote or a backslash), a tab and its
// modification time. The side of a file that does not exist there has the epoch for
// its time, which both tools read as a file created or deleted.
std::string PatchLabel(const std::string& path, bool exists = true);

struct FilePatchInput {
    PerSide<std::string> labels;      // PatchLabel of each side
    PerSide<const RawLines*> files{}; // null: a side with no lines
    // The rows of the comparison; rowCount 0 (no rows): the files are compared as
    // having nothing in common, which makes a whole-file addition or deletion.
    PerSide<const ResultRow*> rows{};
    int rowCount = 0;
    int context = kDefaultPatchContext;
};

// Appends the patch of one file pair to `out` (nothing when the files are the same
// bytes; false then). Paired rows whose bytes differ (the line ends, which are shown but
// not compared, or the same text in two encodings) are written as changed lines.
bool WriteFilePatch(const FilePatchInput& in, ReportOutput& out);

} // namespace vel

namespace vel {

class FileComparison;

// The patch of a finished comparison of two files read under `s` (which PatchBlocker
// passes): both files are read again as bytes and must still hold the lines that were
// compared. The headers name the files as `name1` and `name2` (the paths as the user
// gave them: patch refuses absolute names). Appends to `out` and sets `changed` when
// the patch holds a change; empty on success, else what went wrong.
std::string WriteComparisonPatch(const FileComparison& doc, const VelSettings& s, int context,
                                 const std::string& name1, const std::string& name2,
                                 ReportOutput& out, bool& changed);

} // namespace vel

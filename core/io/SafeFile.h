#pragma once
// Replacing a file so that it is never left half written: the new bytes go to a
// temporary file in the same folder, are flushed to the disk and then renamed over the
// original, which keeps its permission bits (and its owner where the system lets us).
// Until the rename the original is untouched, so a full disk or any other failure
// leaves it as it was.

#include <string>

namespace vel {

enum class WriteOutcome {
    Written,
    IsFolder, // the path names a folder (or something else that is no file)
    ReadOnly, // the file or its folder may not be written
    Failed,   // anything else; `error` tells what (ENOSPC for a full disk)
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Failed;
    int error = 0;            // errno of the failure
    std::string written;      // the file that was replaced (a symbolic link's target)
    long long writeNanos = 0; // its last-write time after the rename
};

// Writes `bytes` to `path`, creating it when it does not exist (mode 0666 less the
// umask). A symbolic link stays a link: the file it points at is replaced.
WriteResult WriteFileSafely(const std::string& path, const std::string& bytes);

} // namespace vel

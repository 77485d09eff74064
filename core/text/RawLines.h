#pragma once
// The bytes of a text file as they stand on disk, cut at the line ends the loader cut
// at when it read the file: what a patch must reproduce byte for byte, where the loaded
// lines are text converted into the internal code page.

#include "core/text/TextSource.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct RawLines {
    std::string bytes;               // the whole file
    std::vector<std::uint64_t> ends; // ends[i]: the offset after line i and its break
    int count() const { return static_cast<int>(ends.size()); }
    // Line i with its break. A byte-order mark belongs to the first line, so that the
    // lines together are the file.
    std::string_view line(int i) const {
        const std::uint64_t from = i == 0 ? 0 : ends[static_cast<std::size_t>(i) - 1];
        return std::string_view(bytes).substr(from, ends[static_cast<std::size_t>(i)] - from);
    }
};

enum class RawOutcome { Ok, CannotRead, Changed };

// Reads the file at `path` again as the loader read it (`read` is the source its lines
// were loaded from, under line-break mode `returnMode`). Changed when the file is no
// longer the one that was read (or was not read whole).
RawOutcome ReadRawFile(const std::string& path, const TextSource& read, int returnMode,
                       RawLines& out);

} // namespace vel

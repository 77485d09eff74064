#pragma once
// The alignment of a patch: the comparison's rows give the runs of bytes both files
// share; a patch counts lines ended by LF bytes, which need not be the lines the
// comparison read (CR-only breaks, UTF-16). A patch line is kept as context only when
// it lies whole in a shared run and starts and ends a line in both files; every other
// line is deleted or added.

#include "core/engine/ResultRows.h"
#include "core/text/RawLines.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vel {

// A file cut after each LF byte (the last line may lack one).
class PatchLines {
public:
    explicit PatchLines(std::string_view bytes);
    std::int64_t count() const { return static_cast<std::int64_t>(ends_.size()); }
    std::uint64_t start(std::int64_t i) const {
        return i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
    }
    std::uint64_t end(std::int64_t i) const { return ends_[static_cast<std::size_t>(i)]; }
    std::string_view line(std::int64_t i) const {
        return bytes_.substr(start(i), end(i) - start(i));
    }

private:
    std::string_view bytes_;
    std::vector<std::uint64_t> ends_;
};

// Bytes [from1, from1 + length) of file 1 equal bytes [from2, from2 + length) of file 2.
struct SharedRun {
    std::uint64_t from1, from2, length;
};

// The runs of lines that rows show as the same on both sides (status 0) and whose bytes
// are equal, in order; a pairing that would go back in either file is not taken.
std::vector<SharedRun> EqualSpans(const RawLines& file1, const RawLines& file2,
                                  const ResultRow* rows1, const ResultRow* rows2, int rowCount);

// Patch lines [a0, a1) of file 1 give way to lines [b0, b1) of file 2.
struct PatchRange {
    std::int64_t a0, a1, b0, b1;
};

// The changes between the kept lines, in order; none when the files are equal.
std::vector<PatchRange> PatchChanges(const PatchLines& a, const PatchLines& b,
                                     const std::vector<SharedRun>& spans);

} // namespace vel

#pragma once
// How one side's file was read: the character set the read mode came to, the
// byte-order mark the loader stepped over, and what identifies the bytes it read. A
// side that is saved is written back in this form, and a file whose identity no longer
// matches has changed on disk since.

#include <cstdint>
#include <string>

namespace vel {

struct TextSource {
    // The read mode the loader used after <Auto> and the byte-order mark were decided:
    // 0 SJIS, 1 EUC, 2 JIS, 3 UTF-16, 4 UTF-8; -1 when nothing was read as text.
    int mode = -1;
    bool bigEndian = false; // UTF-16 only
    std::string prefix;     // the byte-order mark skipped before the first line
    std::uint64_t size = 0;
    std::int64_t writeNanos = 0;
    std::uint64_t contentHash = 0;
    // True when every byte was read: no row range end cut the reading short.
    bool whole = false;
    // A multibyte read whose first block holds a NUL byte: the file looks binary (a
    // UTF-16 read is never marked, its text is full of zero bytes).
    bool nulInFirstBlock = false;

    bool sameFile(const TextSource& o) const {
        return mode == o.mode && bigEndian == o.bigEndian && prefix == o.prefix && size == o.size &&
               writeNanos == o.writeNanos && contentHash == o.contentHash && whole && o.whole;
    }
};

} // namespace vel

#include "core/text/RawLines.h"

#include "core/text/Encoding.h"
#include "core/text/FileLoader.h"

#include <algorithm>

namespace vel {

namespace {

std::size_t UnitSize(int mode) {
    return mode == kReadUnicode ? 2 : mode == kReadUtf32 ? 4 : 1;
}

// The bytes of a break in the file's own code units.
std::string_view BreakBytes(int breakKind, const TextSource& s) {
    static const char* const kBytes[5][4] = {
        {"", "\r\n", "\r", "\n"},                          // bytes
        {"", "\r\0\n\0", "\r\0", "\n\0"},                  // UTF-16LE
        {"", "\0\r\0\n", "\0\r", "\0\n"},                  // UTF-16BE
        {"", "\r\0\0\0\n\0\0\0", "\r\0\0\0", "\n\0\0\0"},  // UTF-32LE
        {"", "\0\0\0\r\0\0\0\n", "\0\0\0\r", "\0\0\0\n"}}; // UTF-32BE
    static const std::size_t kLength[4] = {0, 2, 1, 1};
    if (breakKind < 0 || breakKind > 3)
        return {};
    const std::size_t unit = UnitSize(s.mode);
    const int form = unit == 1 ? 0 : (unit == 2 ? 1 : 3) + (s.bigEndian ? 1 : 0);
    return std::string_view(kBytes[form][breakKind], kLength[breakKind] * unit);
}

} // namespace

RawOutcome ReadRawFile(const std::string& path, const TextSource& read, int returnMode,
                       RawLines& out) {
    out = RawLines();
    if (read.mode < 0 || !read.whole)
        return RawOutcome::Changed;
    LineList lines;
    if (ReadRawLines(path, read, returnMode, lines) != LoadOutcome::Ok)
        return RawOutcome::CannotRead;
    if (!lines.source.sameFile(read))
        return RawOutcome::Changed;
    out.bytes.reserve(read.size + 4);
    out.bytes = read.prefix;
    out.ends.reserve(static_cast<std::size_t>(lines.count()));
    for (int i = 0; i < lines.count(); ++i) {
        const std::string_view text = lines[i].view();
        out.bytes.append(text.data(), text.size());
        const std::string_view end = BreakBytes(lines[i].breakKind, read);
        out.bytes.append(end.data(), end.size());
        out.ends.push_back(out.bytes.size());
    }
    // The last bytes of a file that end inside a unit are read as a unit filled with
    // zero bytes.
    const std::size_t padded =
        out.bytes.size() - std::min<std::size_t>(out.bytes.size(), read.size);
    if (padded > 0 && padded < UnitSize(read.mode) && !out.ends.empty()) {
        out.bytes.resize(read.size);
        out.ends.back() = out.bytes.size();
    }
    return out.bytes.size() == read.size ? RawOutcome::Ok : RawOutcome::Changed;
}

} // namespace vel

// ReadFileLines in the single-byte, Chinese, Korean and UTF-32 read modes on arbitrary
// files. The first byte chooses the code page, the read mode and the return-code mode;
// the second the line limit; the rest is the file. Every load must be Ok with
// consistent records; the raw lines must be the file; every line must encode back
// into its set (UTF-32 units beyond U+10FFFF aside), and what it encodes to must load
// as the same line: a kept byte that read as a character would fail one of them.

#include "core/text/CodePage.h"
#include "core/text/Encoding.h"
#include "core/text/FileLoader.h"
#include "core/text/LineEncoder.h"
#include "core/text/RawLines.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace vel;

namespace {

std::string TempPath(const char* what) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vel-world-fuzz-" + what + "-" +
           std::to_string(getpid());
}

void Write(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

LineList Load(const std::string& path, int mode, int lastLine) {
    LineList list;
    std::uint64_t size = 0;
    if (ReadFileLines(path, mode, false, size, lastLine, list) != LoadOutcome::Ok)
        std::abort();
    for (const LineRecord& r : list.records())
        if ((r.text == nullptr) != (r.length == 0) || r.breakKind > 3 ||
            (r.text && r.text[r.length] != '\0'))
            std::abort();
    if (lastLine > 0 && list.count() > lastLine)
        std::abort();
    return list;
}

// True when the UTF-32 file (after its mark) holds a unit beyond U+10FFFF, which
// cannot be written back; a partial last unit counts padded with zero bytes, as read.
bool HoldsUnitBeyondUnicode(std::string file, const TextSource& source) {
    file.resize((file.size() + 3) / 4 * 4, '\0');
    for (std::size_t at = source.prefix.size(); at + 4 <= file.size(); at += 4) {
        std::uint32_t u = 0;
        for (int k = 0; k < 4; ++k) {
            const auto b = static_cast<unsigned char>(file[at + (source.bigEndian ? k : 3 - k)]);
            u = (u << 8) | b;
        }
        if (u > 0x10ffff)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const unsigned choice = data[0];
    const int lastLine = data[1] % 8;
    SetInternalCodePage(choice & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    const int mode = kReadIso88591 + static_cast<int>((choice >> 1) % 10);
    const int returnMode = static_cast<int>((choice >> 5) % 4);
    SetLineBreakMode(returnMode);
    const std::string file(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string path = TempPath("in");
    Write(path, file);
    const LineList list = Load(path, mode, lastLine);

    if (lastLine == 0) {
        RawLines raw;
        if (ReadRawFile(path, list.source, returnMode, raw) != RawOutcome::Ok ||
            raw.bytes != file || raw.count() != list.count())
            std::abort();
    }

    // The lines encoded back; UTF-32 with a mark for its byte order, so that the second
    // load does not guess it.
    const Charset cs{list.source.mode, list.source.bigEndian};
    std::string again;
    if (cs.mode == kReadUtf32)
        again = cs.bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
    for (const LineRecord& r : list.records()) {
        EncodeFault fault;
        if (!EncodeLine(r.view(), cs, again, &fault)) {
            if (cs.mode == kReadUtf32 && HoldsUnitBeyondUnicode(file, list.source))
                return 0;
            std::abort();
        }
        AppendBreak(r.breakKind, cs, again);
    }
    const std::string againPath = TempPath("again");
    Write(againPath, again);
    const LineList reloaded = Load(againPath, mode, lastLine);
    if (reloaded.count() != list.count())
        std::abort();
    for (int i = 0; i < list.count(); ++i)
        if (reloaded[i].view() != list[i].view() || reloaded[i].breakKind != list[i].breakKind)
            std::abort();
    return 0;
}

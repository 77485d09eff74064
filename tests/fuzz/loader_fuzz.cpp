// ReadFileLines on arbitrary files. The first byte chooses the code page, the read
// mode, the return-code mode and binary analysis; the second the line limit; the rest
// is the file. Every outcome must be Ok with consistent records, and nothing of a file
// read as it is may be lost.

#include "core/text/CodePage.h"
#include "core/text/FileLoader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace vel;

namespace {

const std::string& InputPath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/vel-loader-fuzz-" +
               std::to_string(getpid());
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    unsigned choice = data[0];
    int lastLine = data[1] % 8;
    SetInternalCodePage(choice & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    bool binary = (choice >> 1) % 7 == 6;
    int mode = binary ? (choice >> 4) % 4 : (choice >> 1) % 7 % 6;
    SetLineBreakMode((choice >> 5) % 4);

    const std::string& path = InputPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);

    LineList list;
    std::uint64_t fileSize = 0;
    LoadOutcome outcome = ReadFileLines(path, mode, binary, fileSize, lastLine, list);
    if (outcome != LoadOutcome::Ok || fileSize != size - 2)
        std::abort();
    if (binary) {
        // Every byte as it is, in a record of its own, and no line records.
        const ByteList& bytes = list.bytes();
        if (bytes.count() != static_cast<int>(size - 2) || list.count() != 0)
            std::abort();
        for (int i = 0; i < bytes.count(); ++i)
            if (bytes[i].byte != data[2 + i] || bytes[i].partner != kNoLine || bytes[i].chosen)
                std::abort();
    }
    if (!binary && lastLine > 0 && list.count() > lastLine)
        std::abort();
    std::string joined;
    for (const LineRecord& r : list.records()) {
        if ((r.text == nullptr) != (r.length == 0) || r.breakKind > 3)
            std::abort();
        if (r.text && r.text[r.length] != '\0')
            std::abort();
        joined.append(r.view());
        if (r.breakKind == 3)
            joined += '\n';
    }
    // Files in the internal code page, cut at LF only, come back byte for byte: no byte
    // is lost, a NUL included.
    const bool native = mode == InternalCodePage().nativeReadMode();
    if (!binary && native && (choice >> 5) % 4 == 3 && lastLine == 0 &&
        joined != std::string(reinterpret_cast<const char*>(data + 2), size - 2))
        std::abort();
    return 0;
}

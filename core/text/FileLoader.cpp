#include "core/text/FileLoader.h"

#include "core/io/ContentHash.h"
#include "core/io/PosixFile.h"
#include "core/text/CodePage.h"
#include "core/text/DecodePipeline.h"
#include "core/text/Encoding.h"
#include "core/text/LineDecoder.h"
#include "core/text/LineSplitter.h"
#include "core/text/WorldCharsets.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace vel {

namespace {

constexpr std::size_t kBlock = 16384;
// UTF-32 holds about four bytes for every byte of the other forms: it is read and
// converted a stretch at a time, which keeps its count of reads (each a system call)
// and of handovers between the converting and the cutting thread near theirs.
constexpr std::size_t kUtf32Block = 16 * kBlock;
// The byte sets beyond the Japanese ones: the stretch decoded at a time, and the size
// of a file from which the decoding runs on a thread of its own.
constexpr std::size_t kStretch = 256 * 1024;
constexpr std::uint64_t kPipelined = 1024 * 1024;
constexpr bool kHostBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;

// Per thread: the two files of a comparison load at once, each in its own mode.
thread_local int g_lineBreakMode = 0;

// The open input file. Reads go by offset, so that a restart after the byte-order
// mark is only a different start. Every byte is added to the content digest once, in
// file order, whatever the restarts.
class InputFile {
public:
    // Regular files only: a folder, a FIFO or a device is not an input file.
    bool open(const std::string& path, std::uint64_t& size) {
        if (!file_.Open(path))
            return false;
        size = file_.Size();
        return true;
    }
    // Fills `buf` with up to `size` bytes from `offset_`; the count, 0 at the end of
    // the file, or -1 on a read error.
    long read(char* buf, std::size_t size = kBlock) {
        long got = file_.ReadAt(offset_, buf, size);
        if (got > 0) {
            const std::uint64_t end = offset_ + static_cast<std::uint64_t>(got);
            if (end > hashed_) {
                const std::uint64_t skip = hashed_ > offset_ ? hashed_ - offset_ : 0;
                hash_.add(buf + skip, static_cast<std::size_t>(end - offset_ - skip));
                hashed_ = end;
            }
            offset_ = end;
        } else if (got == 0) {
            atEnd_ = offset_ >= hashed_;
        }
        return got;
    }
    void seek(std::uint64_t offset) { offset_ = offset; }
    std::uint64_t size() const { return file_.Size(); }
    // The reading counts as cut short, whatever it reached.
    void forgetEnd() { atEnd_ = false; }
    // What identifies the bytes read: complete only when the reading reached the end.
    void describe(TextSource& source) const {
        source.size = file_.Size();
        source.writeNanos = file_.WriteNanos();
        source.contentHash = hash_.value();
        source.whole = atEnd_;
    }

private:
    PosixFile file_;
    std::uint64_t offset_ = 0;
    std::uint64_t hashed_ = 0;
    ContentHash hash_;
    bool atEnd_ = false;
};

LoadOutcome ReadBinary(InputFile& file, int binSize, std::uint64_t size, LineList& out,
                       const JobContext& job) {
    ByteList& bytes = out.bytes();
    bytes.setMatchSize(binSize);
    // One record per byte and nothing else: reserving the known size keeps the vector
    // from doubling past it.
    if (size <= static_cast<std::uint64_t>(INT32_MAX))
        bytes.reserve(static_cast<std::size_t>(size));
    char block[kBlock];
    for (;;) {
        long n = file.read(block);
        if (n < 0)
            return LoadOutcome::ReadError;
        if (n == 0)
            return LoadOutcome::Ok;
        bytes.append(reinterpret_cast<const unsigned char*>(block), static_cast<std::size_t>(n));
        if (job.aborted())
            return LoadOutcome::Aborted;
    }
}

// The read mode, the byte order and the first byte to read, from the read mode set and
// the first block of the file.
struct TextForm {
    int mode;
    bool bigEndian = false;
    std::uint64_t start = 0;
};

TextForm ChooseForm(int mode, const char* block, long n) {
    auto starts = [&](const char* bom, long len) {
        return n >= len && std::memcmp(block, bom, static_cast<std::size_t>(len)) == 0;
    };
    // The UTF-32 little-endian mark begins with the UTF-16 one: it is asked first.
    const bool utf32Le = starts("\xFF\xFE\0\0", 4), utf32Be = starts("\0\0\xFE\xFF", 4);
    if (mode == kReadUtf32) {
        if (utf32Le || utf32Be)
            return {kReadUtf32, utf32Be, 4};
        return {kReadUtf32, Utf32LooksBigEndian(block, static_cast<std::size_t>(n))};
    }
    if (mode == kReadUnicode) {
        if (starts("\xFF\xFE", 2))
            return {kReadUnicode, false, 2};
        if (starts("\xFE\xFF", 2))
            return {kReadUnicode, true, 2};
        return {kReadUnicode};
    }
    if (mode != kReadAuto)
        return {mode};
    if (n > 4 && (utf32Le || utf32Be))
        return {kReadUtf32, utf32Be, 4};
    if (n > 2 && starts("\xFF\xFE", 2))
        return {kReadUnicode, false, 2};
    if (n > 2 && starts("\xFE\xFF", 2))
        return {kReadUnicode, true, 2};
    // A UTF-8 mark decides whatever follows it.
    if (n > 2 && starts("\xEF\xBB\xBF", 3))
        return {kReadUtf8, false, 3};
    bool bigEndian = false;
    if (LooksLikeUtf32(block, static_cast<std::size_t>(n), bigEndian))
        return {kReadUtf32, bigEndian};
    int detected = DetectEncoding(block, static_cast<std::size_t>(n));
    if (detected < 0)
        return {InternalCodePage().nativeReadMode()};
    return {detected};
}

// The end of the last line end (CR or LF) of p[0..n), 0 when there is none.
std::size_t AfterLastBreak(const char* p, std::size_t n) {
    const void* lf = memrchr(p, '\n', n);
    const void* cr = memrchr(p, '\r', n);
    const char* last = std::max(static_cast<const char*>(lf), static_cast<const char*>(cr));
    return last ? static_cast<std::size_t>(last - p) + 1 : 0;
}

// Reads the file a block of bytes at a time, notes whether the first block holds a NUL,
// and hands each block to `feed` (false: read no further); at the end of the file
// `atEnd` runs.
template <class Feed, class AtEnd>
LoadOutcome ReadByteBlocks(InputFile& file, LineList& out, const JobContext& job, Feed feed,
                           AtEnd atEnd) {
    char block[kBlock];
    for (bool first = true;; first = false) {
        const long n = file.read(block);
        if (n < 0)
            return LoadOutcome::ReadError;
        if (n == 0)
            break;
        const std::size_t size = static_cast<std::size_t>(n);
        if (first)
            out.source.nulInFirstBlock = std::memchr(block, 0, size) != nullptr;
        if (!feed(block, size))
            return LoadOutcome::Ok;
        if (job.aborted())
            return LoadOutcome::Aborted;
    }
    atEnd();
    return LoadOutcome::Ok;
}

// The lines of the stretches `produce` decodes into `decoded` (by slot), cut on this
// thread, the decoding on one of its own for a large file (RunDecodePipeline).
LoadOutcome CutPipelined(InputFile& file, LineDecoder& decoder, int lastLine, LineList& out,
                         const JobContext& job, const PipelineProduce& produce,
                         const std::string_view (&decoded)[2]) {
    LineSplitter<char> splitter(g_lineBreakMode, lastLine, decoder, out);
    bool aborted = false;
    auto consume = [&](int slot) {
        if (!splitter.feed(decoded[slot].data(), decoded[slot].size()))
            return false;
        aborted = job.aborted();
        return !aborted;
    };
    const PipelineStep step = RunDecodePipeline(produce, consume, file.size() >= kPipelined);
    if (step == PipelineStep::Error)
        return LoadOutcome::ReadError;
    if (aborted)
        return LoadOutcome::Aborted;
    if (step == PipelineStep::More) {
        // The lines stopped at the row range's end: the bytes the decoding read ahead
        // are not the whole of what was loaded.
        file.forgetEnd();
        return LoadOutcome::Ok;
    }
    splitter.finish();
    return LoadOutcome::Ok;
}

// Text in one of the byte sets beyond the Japanese ones, decoded a stretch of whole
// lines at a time and then cut into lines in the internal code page. No character of
// these sets holds a CR or LF byte (their trail bytes are 0x40 and above) and the
// decoder never looks past one, so the lines and their texts are those of a decoding
// line by line; the conversion runs over long stretches, without a call per line. The
// bytes after a stretch's last line end wait for the next one. A large file is decoded
// on a thread of its own while the lines of the stretch before are cut: the decoding
// takes about as long as the rest of the load.
LoadOutcome ReadWorldBytes(InputFile& file, int mode, int lastLine, LineList& out,
                           const JobContext& job) {
    WorldDecoder first(mode), second(mode);
    WorldDecoder* const decoders[2] = {&first, &second};
    std::string_view decoded[2];
    std::string input(kStretch + kBlock, '\0');
    std::size_t length = 0;
    bool ended = false, nul = false, firstRead = true;
    auto produce = [&](int slot) {
        std::size_t cut = 0;
        while (!ended && (length < kStretch || cut == 0)) {
            if (input.size() < length + kBlock)
                input.resize(2 * input.size());
            const long n = file.read(&input[length]);
            if (n < 0)
                return PipelineStep::Error;
            const std::size_t got = static_cast<std::size_t>(n);
            if (firstRead)
                nul = std::memchr(&input[length], 0, got) != nullptr;
            firstRead = false;
            if (const std::size_t after = AfterLastBreak(&input[length], got))
                cut = length + after;
            length += got;
            ended = got == 0;
        }
        if (ended)
            cut = length;
        if (cut == 0)
            return PipelineStep::End;
        decoded[slot] = decoders[slot]->decode(std::string_view(input.data(), cut));
        input.erase(0, cut);
        length -= cut;
        return PipelineStep::More;
    };
    LineDecoder kept(LineDecoder::kKeepBytes);
    const LoadOutcome outcome = CutPipelined(file, kept, lastLine, out, job, produce, decoded);
    out.source.nulInFirstBlock = nul;
    return outcome;
}

LoadOutcome ReadMultibyte(InputFile& file, int mode, bool raw, int lastLine, LineList& out,
                          const JobContext& job) {
    if (IsWorldByteMode(mode) && !raw)
        return ReadWorldBytes(file, mode, lastLine, out, job);
    LineDecoder decoder(raw ? LineDecoder::kKeepBytes : mode);
    LineSplitter<char> splitter(g_lineBreakMode, lastLine, decoder, out);
    // A NUL is a byte of its line like any other: lines carry their length, and cutting
    // the block there would make differing files compare the same.
    return ReadByteBlocks(
        file, out, job,
        [&](const char* block, std::size_t size) { return splitter.feed(block, size); },
        [&] { splitter.finish(); });
}

// Reads UTF-16 (char16_t) or UTF-32 (char32_t) units a block at a time and hands each
// block to `feed` (false: read no further), each unit's bytes reversed first when
// `swap` is set; at the end of the file the splitter finishes.
template <class Unit, class Splitter, class Feed>
LoadOutcome ReadUnitBlocks(InputFile& file, bool swap, std::size_t blockSize, Splitter& splitter,
                           const JobContext& job, Feed feed) {
    constexpr std::size_t kSize = sizeof(Unit);
    std::vector<Unit> buffer(blockSize / kSize + 1);
    Unit* units = buffer.data();
    unsigned char* block = reinterpret_cast<unsigned char*>(units);
    for (;;) {
        const long n = file.read(reinterpret_cast<char*>(block), blockSize);
        if (n < 0)
            return LoadOutcome::ReadError;
        if (n == 0)
            break;
        // The last bytes of a file that end inside a unit fill it with zero bytes, so
        // that they are kept. A U+0000 unit is a character of its line, as NUL is in
        // the multibyte modes.
        std::memset(block + n, 0, kSize);
        const std::size_t count = (static_cast<std::size_t>(n) + kSize - 1) / kSize;
        if (swap) {
            for (std::size_t k = 0; k < count; ++k) {
                if constexpr (kSize == 2)
                    units[k] = static_cast<Unit>(__builtin_bswap16(units[k]));
                else
                    units[k] = static_cast<Unit>(__builtin_bswap32(units[k]));
            }
        }
        if (!feed(units, count))
            return LoadOutcome::Ok;
        if (job.aborted())
            return LoadOutcome::Aborted;
    }
    splitter.finish();
    return LoadOutcome::Ok;
}

// UTF-16 (char16_t) or UTF-32 (char32_t) text cut into lines of units.
template <class Unit>
LoadOutcome ReadUnits(InputFile& file, int mode, bool bigEndian, bool raw, int lastLine,
                      LineList& out, const JobContext& job) {
    LineDecoder decoder(raw ? LineDecoder::kKeepBytes : mode, bigEndian);
    LineSplitter<Unit> splitter(g_lineBreakMode, lastLine, decoder, out);
    return ReadUnitBlocks<Unit>(
        file, bigEndian != kHostBigEndian, kBlock, splitter, job,
        [&](const Unit* units, std::size_t count) { return splitter.feed(units, count); });
}

// UTF-32 text converted to UTF-8 a block at a time and then cut into lines as bytes:
// a CR or LF unit is the CR or LF byte, and no other unit's UTF-8 holds one, so the
// lines are the same; the conversion runs over whole blocks instead of line by line,
// and the line ends are searched in a third of the bytes. Units of the other byte order
// are swapped as they are converted, not in a pass of their own.
LoadOutcome ReadUtf32(InputFile& file, bool bigEndian, int lastLine, LineList& out,
                      const JobContext& job) {
    const bool swapped = bigEndian != kHostBigEndian;
    std::vector<char32_t> buffer(kUtf32Block / sizeof(char32_t) + 1);
    char* const block = reinterpret_cast<char*>(buffer.data());
    std::string converted[2];
    std::string_view decoded[2];
    bool ended = false;
    auto produce = [&](int slot) {
        if (ended)
            return PipelineStep::End;
        const long n = file.read(block, kUtf32Block);
        if (n < 0)
            return PipelineStep::Error;
        ended = n == 0;
        if (ended)
            return PipelineStep::End;
        // The last bytes of a file that end inside a unit fill it with zero bytes, so
        // that they are kept (a read is short only at the end of the file).
        std::memset(block + n, 0, sizeof(char32_t));
        const std::size_t count = (static_cast<std::size_t>(n) + 3) / sizeof(char32_t);
        decoded[slot] = Utf32ToUtf8(buffer.data(), count, converted[slot], swapped);
        return PipelineStep::More;
    };
    LineDecoder decoder(kReadUtf32);
    return CutPipelined(file, decoder, lastLine, out, job, produce, decoded);
}

LoadOutcome ReadForm(InputFile& file, int mode, bool bigEndian, bool raw, int lastLine,
                     LineList& out, const JobContext& job) {
    if (mode == kReadUnicode)
        return ReadUnits<char16_t>(file, mode, bigEndian, raw, lastLine, out, job);
    if (mode == kReadUtf32 && raw)
        return ReadUnits<char32_t>(file, mode, bigEndian, raw, lastLine, out, job);
    if (mode == kReadUtf32)
        return ReadUtf32(file, bigEndian, lastLine, out, job);
    return ReadMultibyte(file, mode, raw, lastLine, out, job);
}

LoadOutcome ReadText(InputFile& file, int mode, bool raw, std::uint64_t size, int lastLine,
                     LineList& out, const JobContext& job) {
    // Room for lines of 16 bytes on average: the pages of what is never used are never
    // touched, and the records are not copied again and again while the vector doubles.
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size / 16 + 1, 1u << 24)));
    char first[kBlock];
    if (mode < kReadSjis || mode > kReadModeLast)
        mode = InternalCodePage().nativeReadMode();
    TextForm form{mode == kReadAuto ? InternalCodePage().nativeReadMode() : mode};
    if (mode == kReadAuto || mode == kReadUnicode || mode == kReadUtf32) {
        long n = file.read(first);
        if (n < 0)
            return LoadOutcome::ReadError;
        if (n > 0) {
            form = ChooseForm(mode, first, n);
            file.seek(form.start);
        }
    }
    out.source.mode = form.mode;
    out.source.bigEndian = form.bigEndian;
    out.source.prefix = std::string(first, static_cast<std::size_t>(form.start));
    LoadOutcome outcome = ReadForm(file, form.mode, form.bigEndian, raw, lastLine, out, job);
    file.describe(out.source);
    return outcome;
}

LoadOutcome ReadFile(const std::string& path, int mode, bool binary, bool raw,
                     std::uint64_t& fileSize, int lastLine, LineList& out, const JobContext& job) {
    out.clear();
    fileSize = 0;
    InputFile file;
    if (!file.open(path, fileSize))
        return LoadOutcome::CannotOpen;
    LoadOutcome outcome;
    try {
        outcome = binary ? ReadBinary(file, mode, fileSize, out, job)
                         : ReadText(file, mode, raw, fileSize, lastLine, out, job);
    } catch (const std::bad_alloc&) {
        // A file too large for memory: said as such, not as a crash of the worker.
        outcome = LoadOutcome::OutOfMemory;
    } catch (const std::length_error&) {
        // A line or a count of records beyond what a list can hold: the same.
        outcome = LoadOutcome::ReadError;
    }
    if (outcome != LoadOutcome::Ok)
        out.clear();
    return outcome;
}

} // namespace

void SetLineBreakMode(int returnMode) {
    g_lineBreakMode = returnMode >= 0 && returnMode <= 3 ? returnMode : 0;
}

LoadOutcome ReadFileLines(const std::string& path, int mode, bool binary, std::uint64_t& fileSize,
                          int lastLine, LineList& out, const JobContext& job) {
    return ReadFile(path, mode, binary, false, fileSize, lastLine, out, job);
}

LoadOutcome ReadRawLines(const std::string& path, const TextSource& form, int returnMode,
                         LineList& out) {
    out.clear();
    InputFile file;
    std::uint64_t size = 0;
    if (!file.open(path, size))
        return LoadOutcome::CannotOpen;
    const int kept = g_lineBreakMode;
    SetLineBreakMode(returnMode);
    LoadOutcome outcome = LoadOutcome::Ok;
    try {
        out.source = form;
        if (!form.prefix.empty()) {
            // The first block goes through the digest; the mark must be where it was.
            char first[kBlock];
            const long n = file.read(first);
            if (n < 0)
                outcome = LoadOutcome::ReadError;
            else if (static_cast<std::size_t>(n) < form.prefix.size() ||
                     form.prefix.compare(0, form.prefix.size(), first, form.prefix.size()) != 0)
                out.source.prefix.clear();
            file.seek(form.prefix.size());
        }
        const JobContext never; // a raw read is not part of a job
        if (outcome == LoadOutcome::Ok)
            outcome = ReadForm(file, form.mode, form.bigEndian, true, 0, out, never);
        file.describe(out.source);
    } catch (const std::bad_alloc&) {
        outcome = LoadOutcome::OutOfMemory;
    } catch (const std::length_error&) {
        outcome = LoadOutcome::ReadError;
    }
    g_lineBreakMode = kept;
    if (outcome != LoadOutcome::Ok)
        out.clear();
    return outcome;
}

} // namespace vel

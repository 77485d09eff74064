#include "core/text/WorldCharsets.h"

#include "core/text/AsciiRuns.h"
#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace vel {

namespace {

const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);
// The code points that stand for a byte that did not decode (surrogateescape).
constexpr std::uint32_t kRawBase = 0xdc00;
// The bytes that start a UTF-8 sequence, and the last of those that continue one.
constexpr unsigned char kFirstLead = 0xc2, kLastLead = 0xf4, kLastTrail = 0xbf;
// The second byte of an escape unit: neither is a CP932 trail byte, and neither starts
// a character, so the unit's first byte stands alone and so does the tag.
constexpr unsigned char kTagPlain = 0xff;  // the first byte is the UTF-8 byte itself
constexpr unsigned char kTagMapped = 0xfe; // the first byte stands for 0xA1..0xDF
// The 63 bytes that stand for the UTF-8 bytes 0xA1..0xDF (which CP932 reads as
// half-width katakana or lead bytes): 0x80, the lead bytes 0x81..0x9F, 0xA0, the lead
// bytes 0xE0..0xFC and 0xFD. None of them followed by a tag is a character.
constexpr unsigned char kMappedFirst = 0xa1, kMappedLast = 0xdf;

unsigned char MapByte(unsigned char b) {
    const unsigned k = b - kMappedFirst; // 0..62
    return static_cast<unsigned char>(k <= 32 ? 0x80 + k : 0xe0 + (k - 33));
}
unsigned char UnmapByte(unsigned char m) {
    const unsigned k = m <= 0xa0 ? m - 0x80u : 33u + (m - 0xe0u);
    return static_cast<unsigned char>(kMappedFirst + k);
}

void AppendEscaped(const unsigned char* p, std::size_t n, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        const bool mapped = b >= kMappedFirst && b <= kMappedLast;
        out.push_back(static_cast<char>(mapped ? MapByte(b) : b));
        out.push_back(static_cast<char>(mapped ? kTagMapped : kTagPlain));
    }
}

bool IsSingleByte(int mode) {
    return mode >= kReadIso88591 && mode <= kReadKoi8r;
}

std::uint32_t Probe(iconv_t cd, const char* bytes, std::size_t n) {
    char buf[8];
    char* in = const_cast<char*>(bytes);
    char* op = buf;
    std::size_t il = n, ol = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0)
        return 0;
    std::uint32_t cp = 0;
    const std::size_t len = static_cast<std::size_t>(op - buf);
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(buf), len, cp) == len ? cp : 0;
}

// A character's UTF-8 as a table holds it, in one 32-bit word: its bytes, stored with
// one four-byte copy, and in the fourth byte how many there are (0: no character).
using Utf8Char = std::uint32_t;
// Lengths of entries that are no character yet: a pair not probed yet, and one that
// decodes to four UTF-8 bytes (a few GB18030 pairs) and is probed again when met.
constexpr unsigned char kNotProbed = 0xfe, kProbeAgain = 0xff;

inline unsigned char LengthOf(Utf8Char c) {
    unsigned char bytes[4];
    std::memcpy(bytes, &c, 4);
    return bytes[3];
}

Utf8Char MakeChar(const char* utf8, unsigned char length) {
    unsigned char bytes[4] = {0, 0, 0, length};
    if (utf8 && length < 4)
        std::memcpy(bytes, utf8, length);
    Utf8Char c;
    std::memcpy(&c, bytes, 4);
    return c;
}

Utf8Char ProbeChar(iconv_t cd, const char* bytes, std::size_t n) {
    const std::uint32_t cp = Probe(cd, bytes, n);
    if (cp >= 0x10000)
        return MakeChar(nullptr, kProbeAgain);
    char buf[4];
    return MakeChar(buf, cp ? static_cast<unsigned char>(StoreUtf8(cp, buf) - buf) : 0);
}

// The characters of a set's single bytes above ASCII and, for the Chinese and Korean
// sets, of its byte pairs (lead << 8 | trail), probed through the C library's
// converter: these sets decode without state, so a table walk decodes as iconv does,
// without a call per line. The pairs of a lead byte are probed when a line first has
// one of them: a text uses few lead bytes, and probing them all costs more than
// loading a short file. The two loads of a comparison may share a table: a row is
// probed once (its flag), and its entries are atomic, so that a load may read an
// entry of a row another one is probing (it sees kNotProbed, or the entry's value).
struct SetTable {
    std::array<Utf8Char, 256> single{};
    std::unique_ptr<std::atomic<Utf8Char>[]> pair; // none for a single-byte set
    std::array<std::once_flag, 256> rows;
};

constexpr bool HasPairs(int lead, int trail) {
    return lead > 0x80 && lead < 0xff && trail >= 0x40;
}

SetTable& SetTableOf(int mode) {
    static std::array<SetTable, kReadEucKr - kReadIso88591 + 1> tables;
    static std::array<std::once_flag, kReadEucKr - kReadIso88591 + 1> once;
    const int k = mode - kReadIso88591;
    std::call_once(once[k], [&] {
        iconv_t cd = iconv_open("UTF-8", WorldIconvName(mode));
        if (cd == kNoIconv)
            return;
        SetTable& t = tables[k];
        if (!IsSingleByte(mode)) {
            t.pair.reset(new std::atomic<Utf8Char>[65536]);
            for (int code = 0; code < 65536; ++code)
                t.pair[code].store(
                    MakeChar(nullptr, HasPairs(code >> 8, code & 0xff) ? kNotProbed : 0),
                    std::memory_order_relaxed);
        }
        for (int b = 0x80; b < 0x100; ++b) {
            const char one = static_cast<char>(b);
            t.single[b] = ProbeChar(cd, &one, 1);
        }
        iconv_close(cd);
    });
    return tables[k];
}

// The entry of the pair at `p` (lead byte first), its row probed first if need be.
Utf8Char ProbedPair(SetTable& t, const unsigned char* p, iconv_t cd) {
    std::call_once(t.rows[p[0]], [&] {
        for (int c = 0x40; cd != kNoIconv && c < 0x100; ++c) {
            const char two[2] = {static_cast<char>(p[0]), static_cast<char>(c)};
            t.pair[(p[0] << 8) | c].store(ProbeChar(cd, two, 2), std::memory_order_relaxed);
        }
    });
    return t.pair[(p[0] << 8) | p[1]].load(std::memory_order_relaxed);
}

bool IsGbFourByte(const unsigned char* p, std::size_t left) {
    return left >= 4 && p[1] >= 0x30 && p[1] <= 0x39 && p[2] >= 0x81 && p[2] <= 0xfe &&
           p[3] >= 0x30 && p[3] <= 0x39;
}

// The code points that stand for a kept byte of 0x80 and above.
bool IsRawStandIn(std::uint32_t cp) {
    return cp >= kRawBase + 0x80 && cp <= kRawBase + 0xff;
}

} // namespace

const char* WorldIconvName(int mode, bool bigEndian) {
    static const char* const kNames[] = {"ISO-8859-1", "ISO-8859-15", "CP1250", "CP1251", "CP1252",
                                         "KOI8-R",     "GB18030",     "BIG5",   "EUC-KR"};
    if (mode == kReadUtf32)
        return bigEndian ? "UTF-32BE" : "UTF-32LE";
    return IsWorldByteMode(mode) ? kNames[mode - kReadIso88591] : nullptr;
}

const char* WorldCharsetName(int mode, bool bigEndian) {
    static const char* const kNames[] = {"ISO-8859-1",   "ISO-8859-15",  "Windows-1250",
                                         "Windows-1251", "Windows-1252", "KOI8-R",
                                         "GB18030",      "Big5",         "EUC-KR"};
    if (mode == kReadUtf32)
        return bigEndian ? "UTF-32BE" : "UTF-32LE";
    return IsWorldByteMode(mode) ? kNames[mode - kReadIso88591] : nullptr;
}

struct WorldDecoder::State {
    int mode = 0;
    bool internalUtf8 = true;
    SetTable* table = nullptr;
    iconv_t cd = kNoIconv; // the rows of pairs, GB18030's four-byte sequences
    std::string buffer;    // the line in UTF-8; only grows
    std::string out;       // the line in CP932
};

WorldDecoder::WorldDecoder(int mode) : state_(std::make_unique<State>()) {
    state_->mode = mode;
    state_->internalUtf8 = InternalCodePage().id() == CodePageId::Utf8;
    state_->table = &SetTableOf(mode);
    if (!IsSingleByte(mode))
        state_->cd = iconv_open("UTF-8", WorldIconvName(mode));
}

WorldDecoder::~WorldDecoder() {
    if (state_->cd != kNoIconv)
        iconv_close(state_->cd);
}

std::string_view WorldDecoder::decode(std::string_view bytes) {
    State& s = *state_;
    const unsigned char* const p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::atomic<Utf8Char>* const pairs = s.table->pair.get();
    const Utf8Char* const singles = s.table->single.data();
    const bool fourBytes = s.mode == kReadGb18030 && s.cd != kNoIconv;
    const std::size_t n = bytes.size();
    // Room for the longest form of every byte (three UTF-8 bytes: a single byte's
    // character, or a kept byte's stand-in), for the four bytes a table's character is
    // stored with and for a whole block of ASCII.
    char* const start = RoomFor(s.buffer, 3 * n + kAsciiBlock);
    char* o = start;
    // Set while the last byte written is a kept byte that starts a UTF-8 sequence.
    bool keptLead = false;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            const std::size_t run = CopyAsciiRun(p + i, n - i, o);
            o += run;
            i += run;
            keptLead = false;
            continue;
        }
        if (pairs) {
            // A run of pairs that the table holds as they are (the words of a Chinese
            // or Korean text), without the cases below.
            std::size_t at = i;
            for (; at + 1 < n && p[at] >= 0x80; at += 2) {
                const Utf8Char c = pairs[(p[at] << 8) | p[at + 1]].load(std::memory_order_relaxed);
                const unsigned char length = LengthOf(c);
                if (length == 0 || length > 3)
                    break;
                std::memcpy(o, &c, 4);
                o += length;
            }
            if (at != i) {
                i = at;
                keptLead = false;
                continue;
            }
        }
        Utf8Char c = 0;
        std::size_t len = 1;
        if (pairs && i + 1 < n) {
            c = pairs[(b << 8) | p[i + 1]].load(std::memory_order_relaxed);
            if (LengthOf(c) == kNotProbed)
                c = ProbedPair(*s.table, p + i, s.cd);
            len = LengthOf(c) ? 2 : 1;
        }
        if (!LengthOf(c) && fourBytes && IsGbFourByte(p + i, n - i)) {
            if (const std::uint32_t cp = Probe(s.cd, bytes.data() + i, 4)) {
                o = StoreUtf8(cp, o);
                i += 4;
                keptLead = false;
                continue;
            }
        }
        if (!LengthOf(c))
            c = singles[b];
        const unsigned char length = LengthOf(c);
        if (length == kProbeAgain) {
            o = StoreUtf8(Probe(s.cd, bytes.data() + i, len), o);
        } else if (length) {
            std::memcpy(o, &c, 4);
            o += length;
        }
        i += len;
        if (length) {
            keptLead = false;
            continue;
        }
        // A byte that starts no character (or one cut by the line's end) is kept, and
        // the decoding starts afresh after it. Under UTF-8 it stays as it is unless it
        // would complete a sequence with the kept byte before it: kept bytes C3 A9
        // would read as "é". Such a byte is written as its stand-in, which no decoded
        // character is and which goes back as the byte.
        if (!s.internalUtf8 || (keptLead && b <= kLastTrail)) {
            o = StoreUtf8(kRawBase + b, o);
            keptLead = false;
        } else {
            *o++ = static_cast<char>(b);
            keptLead = b >= kFirstLead && b <= kLastLead;
        }
    }
    const std::string_view utf8(start, static_cast<std::size_t>(o - start));
    if (s.internalUtf8)
        return utf8;
    s.out.clear();
    Utf8ToCp932Escaped(utf8, s.out);
    return s.out;
}

void Utf8ToCp932Escaped(std::string_view utf8, std::string& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    out.reserve(out.size() + n);
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            out.push_back(static_cast<char>(p[i++]));
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t len = DecodeUtf8(p + i, n - i, cp, true);
        // Only a character that comes back as itself: CP932 also takes a few look-alikes
        // (U+2014 as the bar U+2015), which would not be written back as they were read.
        unsigned code = len && cp < 0x10000 ? Cp932CodeOf(cp) : 0;
        if (code && Cp932CodePoint(code) != cp)
            code = 0;
        if (code) {
            if (code >= 0x100)
                out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xff));
        } else if (len) {
            AppendEscaped(p + i, len, out);
        } else {
            std::string u;
            AppendUtf8(kRawBase + p[i], u);
            AppendEscaped(reinterpret_cast<const unsigned char*>(u.data()), u.size(), out);
        }
        i += len ? len : 1;
    }
}

WorldChars::WorldChars(std::string_view text)
    : text_(text), utf8_(InternalCodePage().id() == CodePageId::Utf8) {}

bool WorldChars::next(WorldChar& ch) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t n = text_.size();
    if (i_ >= n)
        return false;
    ch.offset = i_;
    ch.raw = false;
    std::uint32_t cp = 0;
    ch.escaped = false;
    if (utf8_) {
        const std::size_t len = DecodeUtf8(p + i_, n - i_, cp, true);
        ch.length = len ? len : 1;
        ch.escaped = IsRawStandIn(cp);
        ch.raw = len == 0 || ch.escaped;
        ch.value = len == 0 ? p[i_] : ch.escaped ? cp - kRawBase : cp;
        i_ += ch.length;
        return true;
    }
    auto isTag = [&](std::size_t at) {
        return at < n && (p[at] == kTagPlain || p[at] == kTagMapped);
    };
    if (p[i_] >= 0x80 && isTag(i_ + 1)) {
        // A run of escape units: the UTF-8 bytes of one character.
        std::string u;
        std::size_t at = i_;
        bool whole = false;
        do {
            u.push_back(static_cast<char>(p[at + 1] == kTagMapped ? UnmapByte(p[at]) : p[at]));
            at += 2;
            whole = DecodeUtf8(reinterpret_cast<const unsigned char*>(u.data()), u.size(), cp,
                               true) == u.size();
        } while (!whole && at < n && p[at] >= 0x80 && isTag(at + 1) && u.size() < 4);
        if (!whole) {
            // Not made by the decoder: its first unit as a byte of its own.
            at = i_ + 2;
            cp = kRawBase + static_cast<unsigned char>(u[0]);
        }
        ch.length = at - i_;
        ch.raw = IsRawStandIn(cp);
        ch.escaped = ch.raw && whole;
        ch.value = ch.raw ? cp - kRawBase : cp;
        i_ = at;
        return true;
    }
    const bool pair = Cp932CodePage().isLeadByte(p[i_]) && i_ + 1 < n;
    const unsigned code = pair ? (p[i_] << 8) | p[i_ + 1] : p[i_];
    cp = Cp932CodePoint(code);
    ch.length = pair ? 2 : 1;
    ch.raw = code != 0 && cp == 0;
    ch.value = ch.raw ? p[i_] : cp;
    i_ += ch.length;
    return true;
}

namespace {

// One iconv descriptor per thread and target set, for the encoder.
iconv_t EncoderFor(int mode) {
    thread_local std::array<iconv_t, kReadEucKr - kReadIso88591 + 1> cds = [] {
        std::array<iconv_t, kReadEucKr - kReadIso88591 + 1> a;
        a.fill(kNoIconv);
        return a;
    }();
    iconv_t& cd = cds[mode - kReadIso88591];
    if (cd == kNoIconv)
        cd = iconv_open(WorldIconvName(mode), "UTF-8");
    return cd;
}

bool EncodeChar(std::uint32_t cp, int mode, std::string& out) {
    iconv_t cd = EncoderFor(mode);
    if (cd == kNoIconv)
        return false;
    std::string u;
    AppendUtf8(cp, u);
    char buf[16];
    char* in = &u[0];
    char* op = buf;
    std::size_t il = u.size(), ol = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0)
        return false;
    out.append(buf, static_cast<std::size_t>(op - buf));
    return true;
}

void PutUnit32(std::uint32_t u, bool bigEndian, std::string& out) {
    for (int k = 0; k < 4; ++k) {
        const int shift = bigEndian ? 8 * (3 - k) : 8 * k;
        out.push_back(static_cast<char>((u >> shift) & 0xff));
    }
}

} // namespace

bool EncodeWorldLine(std::string_view text, int mode, bool bigEndian, std::string& out,
                     std::size_t& offset, std::size_t& length) {
    WorldChars chars(text);
    for (WorldChar ch; chars.next(ch);) {
        bool ok = true;
        if (mode == kReadUtf32) {
            // A byte is no unit: what did not decode cannot be written as UTF-32. A
            // stand-in is what a lone surrogate unit of the file decodes to.
            ok = !ch.raw || ch.escaped;
            if (ok)
                PutUnit32(ch.escaped ? kRawBase + ch.value : ch.value, bigEndian, out);
        } else if (ch.raw || ch.value < 0x80) {
            // A byte the file held that did not decode goes back as it came.
            out.push_back(static_cast<char>(ch.value));
        } else {
            ok = ch.value < 0xd800 || ch.value > 0xdfff ? EncodeChar(ch.value, mode, out) : false;
        }
        if (!ok) {
            offset = ch.offset;
            length = ch.length;
            return false;
        }
    }
    return true;
}

} // namespace vel

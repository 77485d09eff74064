#include "core/text/LineDecoder.h"

#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/Encoding.h"
#include "core/text/Utf8.h"

#include <cstdint>

namespace vel {

namespace {

bool IsAscii(const char* p, std::size_t n) {
    unsigned char any = 0;
    for (std::size_t i = 0; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return any < 0x80;
}

// JIS text in ASCII is ASCII unless it shifts out or escapes.
bool IsPlainJis(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80 || c == 0x1b || c == 0x0e)
            return false;
    }
    return true;
}

} // namespace

void Utf16ToUtf8(const char16_t* p, std::size_t n, std::string& out) {
    out.clear();
    out.reserve(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned u = p[i];
        if (u >= 0xd800 && u <= 0xdbff && i + 1 < n && p[i + 1] >= 0xdc00 && p[i + 1] <= 0xdfff) {
            AppendUtf8(0x10000 + ((u - 0xd800) << 10) + (p[i + 1] - 0xdc00u), out);
            ++i;
        } else {
            AppendUtf8(u, out);
        }
    }
}

LineDecoder::LineDecoder(int mode, bool bigEndian)
    : mode_(mode), bigEndian_(bigEndian),
      internalUtf8_(InternalCodePage().id() == CodePageId::Utf8) {}

std::string_view LineDecoder::fromSjis(std::string_view sjis) {
    if (!internalUtf8_)
        return sjis;
    out_.clear();
    Cp932ToUtf8(sjis, out_);
    return out_;
}

std::string_view LineDecoder::fromUtf8(std::string_view utf8) {
    if (internalUtf8_)
        return utf8;
    out_.clear();
    Utf8ToCp932(utf8, out_);
    return out_;
}

std::string_view LineDecoder::decode(const char* p, std::size_t n) {
    std::string_view line(p, n);
    if (mode_ == kKeepBytes || mode_ == (internalUtf8_ ? kReadUtf8 : kReadSjis) ||
        (mode_ == kReadUtf32 && internalUtf8_))
        return line; // the internal code page itself: taken as is
    if (mode_ == kReadJis ? IsPlainJis(p, n) : IsAscii(p, n))
        return line;
    switch (mode_) {
    case kReadEuc:
        EucToSjis(line, stage_);
        return fromSjis(stage_);
    case kReadJis:
        JisToSjis(line, stage_);
        return fromSjis(stage_);
    case kReadUtf8:
        return fromUtf8(line);
    case kReadUtf32:
        out_.clear();
        Utf8ToCp932Escaped(line, out_);
        return out_;
    default:
        return fromSjis(line);
    }
}

namespace {

// The units as bytes, each in the order `bigEndian` names.
template <class Unit>
void KeepUnits(const Unit* p, std::size_t n, bool bigEndian, std::string& out) {
    constexpr std::size_t kSize = sizeof(Unit);
    out.resize(kSize * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < kSize; ++k)
            out[kSize * i + (bigEndian ? kSize - 1 - k : k)] =
                static_cast<char>((static_cast<std::uint32_t>(p[i]) >> (8 * k)) & 0xff);
}

// True, with the text in `out`, when every unit is ASCII.
template <class Unit> bool AsciiUnits(const Unit* p, std::size_t n, std::string& out) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    out.assign(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(p[i]);
    return true;
}

} // namespace

std::string_view LineDecoder::decode(const char16_t* p, std::size_t n) {
    if (mode_ == kKeepBytes) {
        KeepUnits(p, n, bigEndian_, out_);
        return out_;
    }
    if (AsciiUnits(p, n, out_))
        return out_;
    Utf16ToUtf8(p, n, stage_);
    return fromUtf8(stage_);
}

std::string_view LineDecoder::decode(const char32_t* p, std::size_t n) {
    if (mode_ == kKeepBytes) {
        KeepUnits(p, n, bigEndian_, out_);
        return out_;
    }
    // The converter narrows ASCII by blocks: no scan for it first.
    const std::string_view utf8 = Utf32ToUtf8(p, n, stage_);
    if (internalUtf8_)
        return utf8;
    out_.clear();
    Utf8ToCp932Escaped(utf8, out_);
    return out_;
}

std::string Utf8ToAnsi(std::string_view src) {
    if (InternalCodePage().id() == CodePageId::Utf8)
        return std::string(src);
    std::string out;
    Utf8ToCp932(src, out);
    return out;
}

} // namespace vel

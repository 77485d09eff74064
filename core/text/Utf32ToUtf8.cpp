#include "core/text/Utf32ToUtf8.h"

#include "core/CpuFeatures.h"
#include "core/text/AsciiRuns.h"
#include "core/text/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// SSSE3 and AVX2 are not in the x86-64 baseline: the byte shuffles that pack the lanes
// of a group in one move, and the groups of sixteen, are taken only where the processor
// has them.
#define VEL_UTF32_SHUFFLE 1
#endif

namespace vel {

namespace {

// One UTF-32 unit as UTF-8 at `o`, which has room for seven bytes.
inline char* PutUtf32Unit(std::uint32_t u, char* o) {
    if (u <= 0x10ffff)
        return StoreUtf8(u, o);
    // The retired five- and six-byte forms: no decoder takes them, each unit keeps
    // its own bytes. The top bit goes into a leading 0xFE.
    const std::uint32_t v = u & 0x7fffffff;
    if (u & 0x80000000u)
        *o++ = static_cast<char>(0xfe);
    const int tail = v < 0x4000000 ? 4 : 5;
    *o++ = static_cast<char>((tail == 4 ? 0xf8 : 0xfc) | (v >> (6 * tail)));
    for (int k = tail - 1; k >= 0; --k)
        *o++ = static_cast<char>(0x80 | ((v >> (6 * k)) & 0x3f));
    return o;
}

template <bool Swap> inline std::uint32_t UnitAt(const char32_t* p) {
    return Swap ? __builtin_bswap32(static_cast<std::uint32_t>(*p)) : *p;
}

template <bool Swap> inline char* PutUnitsOneByOne(const char32_t* p, std::size_t n, char* o) {
    for (std::size_t k = 0; k < n; ++k)
        o = PutUtf32Unit(UnitAt<Swap>(p + k), o);
    return o;
}

#if defined(__SSE2__)
// Units converted in groups of eight, with no branch on each unit's range: text mixes
// short runs of ASCII with runs of other characters, and a converter that branches on
// the range mispredicts at every change between them.
constexpr std::size_t kUnitGroup = 8;

// For the two- and three-byte bits of four lanes (two | three << 4), where lanes 1, 2
// and 3 start and, in the top byte, the length of all four.
constexpr std::array<std::uint32_t, 256> MakeBmpLengths() {
    std::array<std::uint32_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        unsigned at = 0, packed = 0;
        for (unsigned k = 0; k < 4; ++k) {
            if (k)
                packed |= at << (8 * (k - 1));
            at += 1 + ((bits >> k) & 1) + ((bits >> (k + 4)) & 1);
        }
        table[bits] = packed | at << 24;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kBmpLengths = MakeBmpLengths();

// Four units of the file at `p`, in host order.
template <bool Swap> inline __m128i LoadUnits(const char32_t* p) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if constexpr (Swap) {
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)),
                                _MM_SHUFFLE(2, 3, 0, 1));
    }
    return v;
}

// Four units below U+10000 as UTF-8, with no branch on their ranges: each lane gets its
// one-, two- and three-byte forms and keeps the one its range takes, in its low bytes
// (`bytes`); the result indexes kBmpLengths.
inline unsigned BmpForms(__m128i u, __m128i& bytes) {
    const __m128i low6 = _mm_set1_epi32(0x3f), trail = _mm_set1_epi32(0x80);
    const __m128i last = _mm_or_si128(_mm_and_si128(u, low6), trail);
    const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(u, 6), low6), trail);
    const __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 6), _mm_set1_epi32(0xc0)),
                                     _mm_slli_epi32(last, 8));
    const __m128i three =
        _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 12), _mm_set1_epi32(0xe0)),
                     _mm_or_si128(_mm_slli_epi32(middle, 8), _mm_slli_epi32(last, 16)));
    const __m128i isTwo = _mm_cmpgt_epi32(u, _mm_set1_epi32(0x7f));
    const __m128i isThree = _mm_cmpgt_epi32(u, _mm_set1_epi32(0x7ff));
    bytes = _mm_or_si128(_mm_andnot_si128(isTwo, u),
                         _mm_or_si128(_mm_and_si128(_mm_andnot_si128(isThree, isTwo), two),
                                      _mm_and_si128(isThree, three)));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(isTwo))) |
           static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(isThree))) << 4;
}

// Four units below U+10000 as UTF-8 at `o`: each lane is stored as four bytes, of
// which the next lane overwrites those past its length. `o` has room for 13 bytes.
inline char* PutBmpUnits(__m128i u, char* o) {
    __m128i bytes;
    const unsigned lengths = kBmpLengths[BmpForms(u, bytes)];
    const std::uint32_t w0 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    const std::uint32_t w1 =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 4)));
    const std::uint32_t w2 =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 8)));
    const std::uint32_t w3 =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 12)));
    std::memcpy(o, &w0, 4);
    std::memcpy(o + (lengths & 0xff), &w1, 4);
    std::memcpy(o + ((lengths >> 8) & 0xff), &w2, 4);
    std::memcpy(o + ((lengths >> 16) & 0xff), &w3, 4);
    o += lengths >> 24;
    return o;
}

// Whether a group of eight units holds one of U+10000 and above (rare), which sends
// the group the scalar way.
inline bool BeyondBmp(__m128i a, __m128i b) {
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi32(~0xffff));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xffff;
}

// The whole groups of `p` as UTF-8 at `o` (room for 7 bytes a unit); the units done.
template <bool Swap> std::size_t PutUnitGroups(const char32_t* p, std::size_t n, char*& o) {
    std::size_t i = 0;
    char* out = o;
    for (; i + kUnitGroup <= n; i += kUnitGroup) {
        const __m128i a = LoadUnits<Swap>(p + i), b = LoadUnits<Swap>(p + i + 4);
        out = BeyondBmp(a, b) ? PutUnitsOneByOne<Swap>(p + i, kUnitGroup, out)
                              : PutBmpUnits(b, PutBmpUnits(a, out));
    }
    o = out;
    return i;
}

#if defined(VEL_UTF32_SHUFFLE)
// For the same index as kBmpLengths, the byte shuffle that packs each lane's kept
// bytes one after the other (0x80: a zero byte).
struct BmpShuffles {
    alignas(16) std::uint8_t mask[256][16];
};
constexpr BmpShuffles MakeBmpShuffles() {
    BmpShuffles table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        unsigned at = 0;
        for (unsigned k = 0; k < 4; ++k)
            for (unsigned b = 0; b < 1 + ((bits >> k) & 1) + ((bits >> (k + 4)) & 1); ++b)
                table.mask[bits][at++] = static_cast<std::uint8_t>(4 * k + b);
        while (at < 16)
            table.mask[bits][at++] = 0x80;
    }
    return table;
}
constexpr BmpShuffles kBmpShuffles = MakeBmpShuffles();

inline const __m128i* ShuffleOf(unsigned bits) {
    return reinterpret_cast<const __m128i*>(kBmpShuffles.mask[bits]);
}

// The shuffle that reverses the bytes of each unit.
__attribute__((target("ssse3"))) inline __m128i SwapMask() {
    return _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
}

template <bool Swap>
__attribute__((target("ssse3"))) inline __m128i LoadUnitsSsse3(const char32_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return Swap ? _mm_shuffle_epi8(v, SwapMask()) : v;
}

// As PutBmpUnits; `o` has room for 16 bytes.
__attribute__((target("ssse3"))) inline char* PackBmpUnits(__m128i u, char* o) {
    __m128i bytes;
    const unsigned bits = BmpForms(u, bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                     _mm_shuffle_epi8(bytes, _mm_load_si128(ShuffleOf(bits))));
    return o + (kBmpLengths[bits] >> 24);
}

// As PutUnitGroups.
template <bool Swap>
__attribute__((target("ssse3"))) std::size_t PackUnitGroups(const char32_t* p, std::size_t n,
                                                            char*& o) {
    std::size_t i = 0;
    char* out = o;
    for (; i + kUnitGroup <= n; i += kUnitGroup) {
        const __m128i a = LoadUnitsSsse3<Swap>(p + i), b = LoadUnitsSsse3<Swap>(p + i + 4);
        out = BeyondBmp(a, b) ? PutUnitsOneByOne<Swap>(p + i, kUnitGroup, out)
                              : PackBmpUnits(b, PackBmpUnits(a, out));
    }
    o = out;
    return i;
}

// AVX2: eight lanes to a register, two groups an iteration. Its shuffle works within
// each half, so each half is packed as four lanes and stored after the one before.
constexpr std::size_t kWideGroup = 2 * kUnitGroup;

// BmpForms of eight units; the kBmpLengths index of the low four in `low`, of the
// high four in `high`.
__attribute__((target("avx2"))) inline void WideBmpForms(__m256i u, __m256i& bytes, unsigned& low,
                                                         unsigned& high) {
    const __m256i low6 = _mm256_set1_epi32(0x3f), trail = _mm256_set1_epi32(0x80);
    const __m256i last = _mm256_or_si256(_mm256_and_si256(u, low6), trail);
    const __m256i middle = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(u, 6), low6), trail);
    const __m256i two =
        _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(u, 6), _mm256_set1_epi32(0xc0)),
                        _mm256_slli_epi32(last, 8));
    const __m256i three =
        _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(u, 12), _mm256_set1_epi32(0xe0)),
                        _mm256_or_si256(_mm256_slli_epi32(middle, 8), _mm256_slli_epi32(last, 16)));
    const __m256i isTwo = _mm256_cmpgt_epi32(u, _mm256_set1_epi32(0x7f));
    const __m256i isThree = _mm256_cmpgt_epi32(u, _mm256_set1_epi32(0x7ff));
    bytes =
        _mm256_or_si256(_mm256_andnot_si256(isTwo, u),
                        _mm256_or_si256(_mm256_and_si256(_mm256_andnot_si256(isThree, isTwo), two),
                                        _mm256_and_si256(isThree, three)));
    const unsigned twoBits = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(isTwo)));
    const unsigned threeBits =
        static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(isThree)));
    low = (twoBits & 15) | (threeBits & 15) << 4;
    high = twoBits >> 4 | (threeBits >> 4) << 4;
}

// Eight units below U+10000 as UTF-8 at `o`, which has room for 28 bytes.
__attribute__((target("avx2"))) inline char* PackWideBmpUnits(__m256i u, char* o) {
    __m256i bytes;
    unsigned low, high;
    WideBmpForms(u, bytes, low, high);
    const __m256i mask = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_load_si128(ShuffleOf(low))), _mm_load_si128(ShuffleOf(high)), 1);
    const __m256i packed = _mm256_shuffle_epi8(bytes, mask);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(packed));
    o += kBmpLengths[low] >> 24;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_extracti128_si256(packed, 1));
    return o + (kBmpLengths[high] >> 24);
}

template <bool Swap>
__attribute__((target("avx2"))) inline __m256i LoadWideUnits(const char32_t* p) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    if constexpr (Swap)
        return _mm256_shuffle_epi8(v, _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14,
                                                       13, 12, 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8,
                                                       15, 14, 13, 12));
    return v;
}

// As PutUnitGroups, sixteen units at a time.
template <bool Swap>
__attribute__((target("avx2"))) std::size_t PackWideGroups(const char32_t* p, std::size_t n,
                                                           char*& o) {
    std::size_t i = 0;
    char* out = o;
    const __m256i beyond = _mm256_set1_epi32(~0xffff);
    for (; i + kWideGroup <= n; i += kWideGroup) {
        const __m256i a = LoadWideUnits<Swap>(p + i), b = LoadWideUnits<Swap>(p + i + 8);
        if (!_mm256_testz_si256(_mm256_or_si256(a, b), beyond))
            out = PutUnitsOneByOne<Swap>(p + i, kWideGroup, out);
        else
            out = PackWideBmpUnits(b, PackWideBmpUnits(a, out));
    }
    o = out;
    return i;
}
#endif

// The whole groups of `p` with the widest instructions the processor has.
template <bool Swap> std::size_t ConvertGroups(const char32_t* p, std::size_t n, char*& o) {
    std::size_t i = 0;
#if defined(VEL_UTF32_SHUFFLE)
    const VectorLevel level = HostVectorLevel();
    if (level == VectorLevel::Avx2)
        i = PackWideGroups<Swap>(p, n, o);
    if (level >= VectorLevel::Ssse3)
        return i + PackUnitGroups<Swap>(p + i, n - i, o);
#endif
    return PutUnitGroups<Swap>(p, n, o);
}
#endif

template <bool Swap>
std::string_view ConvertUnits(const char32_t* p, std::size_t n, std::string& buffer) {
    char* const start = RoomFor(buffer, 7 * n + kAsciiBlock);
    char* o = start;
    std::size_t i = 0;
#if defined(__SSE2__)
    i = ConvertGroups<Swap>(p, n, o);
#endif
    while (i < n) {
        if (!Swap && p[i] < 0x80) {
            const std::size_t run = NarrowAsciiUnits(p + i, n - i, o);
            o += run;
            i += run;
        } else {
            o = PutUtf32Unit(UnitAt<Swap>(p + i++), o);
        }
    }
    return std::string_view(start, static_cast<std::size_t>(o - start));
}

} // namespace

std::string_view Utf32ToUtf8(const char32_t* p, std::size_t n, std::string& buffer, bool swapped) {
    return swapped ? ConvertUnits<true>(p, n, buffer) : ConvertUnits<false>(p, n, buffer);
}

} // namespace vel

#pragma once
// Copies of the leading ASCII run of a text, sixteen bytes (or units) at a time: most
// lines of every character set are mostly ASCII, and a converter that takes its
// characters one by one spends its time there.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {

// What CopyAsciiRun and NarrowAsciiUnits may store beyond the run they copy.
constexpr std::size_t kAsciiBlock = 16;

// Room for `n` bytes at the start of `buffer`, which only grows: sizing it to each line
// would clear it for each line.
inline char* RoomFor(std::string& buffer, std::size_t n) {
    if (buffer.size() < n)
        buffer.resize(n > 2 * buffer.size() ? n : 2 * buffer.size());
    return &buffer[0];
}

// Copies n < 16 bytes in moves of a fixed size: a call of the C library's memcpy costs
// more than such a copy.
inline void CopyShort(char* o, const unsigned char* p, std::size_t n) {
    if (n >= 8) {
        std::memcpy(o, p, 8);
        std::memcpy(o + n - 8, p + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(o, p, 4);
        std::memcpy(o + n - 4, p + n - 4, 4);
    } else {
        for (std::size_t k = 0; k < n; ++k)
            o[k] = static_cast<char>(p[k]);
    }
}

// Copies the leading ASCII bytes of p[0..n) to `o` and returns how many there were.
// `o` has room for n + 16 bytes: a block is stored whole, the bytes after the run
// included, to be overwritten by the caller. Nothing beyond p[n) is read.
inline std::size_t CopyAsciiRun(const unsigned char* p, std::size_t n, char* o) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), v);
        if (const int high = _mm_movemask_epi8(v))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
    const std::size_t left = n - i;
    if (left == 0)
        return n;
    std::size_t run = 0;
    if (n >= 16) {
        // The last block of the text, of which the bits of the bytes before i are
        // shifted out.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v)) >> (16 - left);
        run = high ? static_cast<std::size_t>(__builtin_ctz(high)) : left;
    } else {
        while (run < left && p[i + run] < 0x80)
            ++run;
    }
    CopyShort(o + i, p + i, run);
    return i + run;
#else
    for (; i < n && p[i] < 0x80; ++i)
        o[i] = static_cast<char>(p[i]);
    return i;
#endif
}

// The same for 32-bit units: the leading units below 0x80 narrowed to bytes at `o`,
// which has room for n + 16 bytes; returns how many there were.
inline std::size_t NarrowAsciiUnits(const char32_t* p, std::size_t n, char* o) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi32(~0x7f);
    const __m128i zero = _mm_setzero_si128();
    // Four bits for each of the four units of `v`, set where the unit is ASCII.
    auto asciiBits = [&](__m128i v) {
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, high), zero)));
    };
    // Eight units at a time, stored whole as bytes (the saturating packs keep the
    // ASCII ones as they are); the run ends at the first unit of 0x80 or above.
    for (; i + 8 <= n; i += 8) {
        const __m128i* q = reinterpret_cast<const __m128i*>(p + i);
        const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1);
        const unsigned ascii = asciiBits(a) | asciiBits(b) << 16;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i),
                         _mm_packus_epi16(_mm_packs_epi32(a, b), zero));
        if (ascii != 0xffffffffu)
            return i + static_cast<std::size_t>(__builtin_ctz(~ascii)) / 4;
    }
#endif
    for (; i < n && p[i] < 0x80; ++i)
        o[i] = static_cast<char>(p[i]);
    return i;
}

} // namespace vel

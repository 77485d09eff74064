#include "core/io/ContentHash.h"

#include "core/CpuFeatures.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VEL_HASH_AVX2 1
#endif

namespace vel {

namespace {

using Lanes = std::uint64_t[ContentHash::kLanes];

constexpr std::uint64_t kMul1 = 0xff51afd7ed558ccdull;
constexpr std::uint64_t kMul2 = 0xc4ceb9fe1a85ec53ull;
constexpr std::uint32_t kScrambleMul = 0x9e3779b1u;
constexpr std::size_t kLanes = ContentHash::kLanes, kStripe = ContentHash::kStripe,
                      kStripes = ContentHash::kStripes, kBlock = ContentHash::kBlock;

// The keys: stripe s of a block takes the eight words from word s on, the scramble the
// eight after the last stripe's. Any fixed words of mixed bits do; these are splitmix64's.
constexpr std::size_t kKeyWords = kStripes - 1 + 2 * kLanes;
constexpr std::array<std::uint64_t, kKeyWords> MakeKeys() {
    std::array<std::uint64_t, kKeyWords> keys{};
    std::uint64_t x = 0x5eed5eed5eed5eedull;
    for (std::uint64_t& k : keys) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        k = z ^ (z >> 31);
    }
    return keys;
}
alignas(32) constexpr std::array<std::uint64_t, kKeyWords> kKeys = MakeKeys();
const std::uint64_t* const kScrambleKey = kKeys.data() + kStripes - 1 + kLanes;

inline std::uint64_t Rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
    return Rotl(h ^ (w * kMul1), 29) * kMul2;
}

// One stripe, one lane at a time: the reference form of the vector ones below.
void StripeScalar(Lanes lanes, const unsigned char* p, const std::uint64_t* key) {
    for (std::size_t k = 0; k < kLanes; ++k) {
        std::uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        const std::uint64_t keyed = w ^ key[k];
        lanes[k ^ 1] += w;
        lanes[k] += (keyed & 0xffffffffu) * (keyed >> 32);
    }
}

#if !defined(__SSE2__)
void ScrambleScalar(Lanes lanes) {
    for (std::size_t k = 0; k < kLanes; ++k) {
        std::uint64_t a = lanes[k];
        a ^= a >> 47;
        a ^= kScrambleKey[k];
        lanes[k] = a * kScrambleMul;
    }
}

void BlocksScalar(Lanes lanes, const unsigned char* p, std::size_t blocks) {
    for (; blocks > 0; --blocks, p += kBlock) {
        for (std::size_t s = 0; s < kStripes; ++s)
            StripeScalar(lanes, p + s * kStripe, kKeys.data() + s);
        ScrambleScalar(lanes);
    }
}
#endif

#if defined(__SSE2__)
void BlocksSse2(Lanes lanes, const unsigned char* p, std::size_t blocks) {
    __m128i acc[kLanes / 2];
    for (std::size_t k = 0; k < kLanes / 2; ++k)
        acc[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 2 * k));
    const __m128i mul = _mm_set1_epi32(static_cast<int>(kScrambleMul));
    for (; blocks > 0; --blocks, p += kBlock) {
        for (std::size_t s = 0; s < kStripes; ++s) {
            for (std::size_t k = 0; k < kLanes / 2; ++k) {
                const __m128i w =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + s * kStripe + 16 * k));
                const __m128i key =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeys.data() + s + 2 * k));
                const __m128i keyed = _mm_xor_si128(w, key);
                const __m128i product =
                    _mm_mul_epu32(keyed, _mm_shuffle_epi32(keyed, _MM_SHUFFLE(0, 3, 0, 1)));
                const __m128i swapped = _mm_shuffle_epi32(w, _MM_SHUFFLE(1, 0, 3, 2));
                acc[k] = _mm_add_epi64(acc[k], _mm_add_epi64(product, swapped));
            }
        }
        for (std::size_t k = 0; k < kLanes / 2; ++k) {
            __m128i a = _mm_xor_si128(acc[k], _mm_srli_epi64(acc[k], 47));
            a = _mm_xor_si128(
                a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kScrambleKey + 2 * k)));
            const __m128i high = _mm_mul_epu32(_mm_srli_epi64(a, 32), mul);
            acc[k] = _mm_add_epi64(_mm_mul_epu32(a, mul), _mm_slli_epi64(high, 32));
        }
    }
    for (std::size_t k = 0; k < kLanes / 2; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 2 * k), acc[k]);
}
#endif

#if defined(VEL_HASH_AVX2)
// As BlocksSse2, four lanes to a register.
__attribute__((target("avx2"))) void BlocksAvx2(Lanes lanes, const unsigned char* p,
                                                std::size_t blocks) {
    __m256i acc[kLanes / 4];
    for (std::size_t k = 0; k < kLanes / 4; ++k)
        acc[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 4 * k));
    const __m256i mul = _mm256_set1_epi32(static_cast<int>(kScrambleMul));
    for (; blocks > 0; --blocks, p += kBlock) {
        for (std::size_t s = 0; s < kStripes; ++s) {
            for (std::size_t k = 0; k < kLanes / 4; ++k) {
                const __m256i w =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + s * kStripe + 32 * k));
                const __m256i key =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kKeys.data() + s + 4 * k));
                const __m256i keyed = _mm256_xor_si256(w, key);
                const __m256i product =
                    _mm256_mul_epu32(keyed, _mm256_shuffle_epi32(keyed, _MM_SHUFFLE(0, 3, 0, 1)));
                const __m256i swapped = _mm256_shuffle_epi32(w, _MM_SHUFFLE(1, 0, 3, 2));
                acc[k] = _mm256_add_epi64(acc[k], _mm256_add_epi64(product, swapped));
            }
        }
        for (std::size_t k = 0; k < kLanes / 4; ++k) {
            __m256i a = _mm256_xor_si256(acc[k], _mm256_srli_epi64(acc[k], 47));
            a = _mm256_xor_si256(
                a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kScrambleKey + 4 * k)));
            const __m256i high = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), mul);
            acc[k] = _mm256_add_epi64(_mm256_mul_epu32(a, mul), _mm256_slli_epi64(high, 32));
        }
    }
    for (std::size_t k = 0; k < kLanes / 4; ++k)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + 4 * k), acc[k]);
}
#endif

void Blocks(Lanes lanes, const unsigned char* p, std::size_t blocks) {
    if (blocks == 0)
        return;
#if defined(VEL_HASH_AVX2)
    if (HostVectorLevel() == VectorLevel::Avx2)
        return BlocksAvx2(lanes, p, blocks);
#endif
#if defined(__SSE2__)
    BlocksSse2(lanes, p, blocks);
#else
    BlocksScalar(lanes, p, blocks);
#endif
}

} // namespace

void ContentHash::add(const char* p, std::size_t n) {
    const unsigned char* q = reinterpret_cast<const unsigned char*>(p);
    total_ += n;
    if (tailLength_ > 0) {
        const std::size_t take = n < kBlock - tailLength_ ? n : kBlock - tailLength_;
        std::memcpy(tail_ + tailLength_, q, take);
        tailLength_ += take;
        q += take;
        n -= take;
        if (tailLength_ < kBlock)
            return;
        Blocks(lanes_, tail_, 1);
        tailLength_ = 0;
    }
    const std::size_t whole = n / kBlock;
    Blocks(lanes_, q, whole);
    q += whole * kBlock;
    n -= whole * kBlock;
    if (n > 0)
        std::memcpy(tail_, q, n);
    tailLength_ = n;
}

std::uint64_t ContentHash::value() const {
    // The stripes short of a block, the last one padded with zeros, go into a copy of
    // the lanes; then the lanes in order, and the length last, so that trailing zero
    // bytes change the digest.
    Lanes lanes;
    std::memcpy(lanes, lanes_, sizeof lanes);
    std::size_t s = 0;
    for (; (s + 1) * kStripe <= tailLength_; ++s)
        StripeScalar(lanes, tail_ + s * kStripe, kKeys.data() + s);
    if (s * kStripe < tailLength_) {
        unsigned char last[kStripe] = {};
        std::memcpy(last, tail_ + s * kStripe, tailLength_ - s * kStripe);
        StripeScalar(lanes, last, kKeys.data() + s);
    }
    std::uint64_t h = total_ * kMul2;
    for (std::uint64_t lane : lanes)
        h = Mix(h, lane);
    h ^= total_;
    h ^= h >> 33;
    h *= kMul1;
    h ^= h >> 33;
    h *= kMul2;
    h ^= h >> 33;
    return h;
}

} // namespace vel

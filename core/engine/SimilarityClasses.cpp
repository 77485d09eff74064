#include "core/engine/SimilarityClasses.h"

#include "core/engine/LineEquality.h"

#include <cstring>

namespace vel {
namespace {

// The bytes LineSimilarity may read of a text: offsets 0 to 18.
constexpr int kSimilarityBytes = 19;

int PrefixLength(const LineRecord& r) {
    return r.absent() ? -1 : (r.length < kSimilarityBytes ? r.length : kSimilarityBytes);
}

bool SameClass(const LineRecord& a, const LineRecord& b) {
    const int n = PrefixLength(a);
    return a.hash == b.hash && n == PrefixLength(b) &&
           (n <= 0 || std::memcmp(a.text, b.text, static_cast<std::size_t>(n)) == 0);
}

std::uint64_t ClassHash(const LineRecord& r) {
    std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint32_t>(r.hash);
    const int n = PrefixLength(r);
    h = (h ^ static_cast<std::uint64_t>(n + 1)) * 1099511628211ull;
    for (int i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(r.text[i])) * 1099511628211ull;
    return h ^ (h >> 29);
}

} // namespace

std::vector<std::uint32_t> SimilarityClasses(LineList& list, const CompareOptions& o) {
    const int count = list.count();
    std::vector<std::uint32_t> classes(static_cast<std::size_t>(count));
    std::size_t size = 16;
    while (size < static_cast<std::size_t>(count) * 2)
        size *= 2;
    // Open addressing: each slot holds a line of its class plus one, 0 when free.
    std::vector<std::uint32_t> slots(size, 0);
    std::uint32_t next = 0;
    for (int i = 0; i < count; ++i) {
        LineRecord& r = list[i];
        LineHash(r, o);
        std::size_t s = ClassHash(r) & (size - 1);
        for (;; s = (s + 1) & (size - 1)) {
            if (slots[s] == 0) {
                slots[s] = static_cast<std::uint32_t>(i) + 1;
                classes[static_cast<std::size_t>(i)] = next++;
                break;
            }
            const int rep = static_cast<int>(slots[s]) - 1;
            if (SameClass(list[rep], r)) {
                classes[static_cast<std::size_t>(i)] = classes[static_cast<std::size_t>(rep)];
                break;
            }
        }
    }
    return classes;
}

} // namespace vel

#include "core/engine/SimilarityClasses.h"

#include "core/engine/LineEquality.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vel {
namespace {

// The bytes LineSimilarity may read of a text: offsets 0 to 18.
constexpr int kSimilarityBytes = 19;

int PrefixLength(const LineRecord& r) {
    return r.absent() ? -1 : std::min<int>(r.length, kSimilarityBytes);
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

// Open addressing over the classes found so far, each slot holding a line of its class
// (plus one; 0 is free). Grown at half full, so that it stays as small as the number of
// classes, which is what keeps a repetitive file's look-ups in the cache.
class ClassTable {
public:
    explicit ClassTable(LineList& list) : list_(list), slots_(1024, 0) {}

    // The class of line i, a new one when no earlier line shares it.
    std::uint32_t classOf(int i, std::vector<std::uint32_t>& classes) {
        const LineRecord& r = list_[i];
        for (std::size_t s = ClassHash(r) & mask();; s = (s + 1) & mask()) {
            if (slots_[s] == 0) {
                slots_[s] = static_cast<std::uint32_t>(i) + 1;
                if (++used_ * 2 > slots_.size())
                    grow();
                return count_++;
            }
            const int rep = static_cast<int>(slots_[s]) - 1;
            if (SameClass(list_[rep], r))
                return classes[static_cast<std::size_t>(rep)];
        }
    }

private:
    std::size_t mask() const { return slots_.size() - 1; }
    void grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        for (std::uint32_t line : old) {
            if (line == 0)
                continue;
            std::size_t s = ClassHash(list_[static_cast<int>(line) - 1]) & mask();
            while (slots_[s] != 0)
                s = (s + 1) & mask();
            slots_[s] = line;
        }
    }

    LineList& list_;
    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;
    std::uint32_t count_ = 0;
};

} // namespace

std::vector<std::uint32_t> SimilarityClasses(LineList& list, const CompareOptions& o) {
    const int count = list.count();
    std::vector<std::uint32_t> classes(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> hashes; // of each class, by number of first appearance
    ClassTable table(list);
    for (int i = 0; i < count; ++i) {
        const auto hash = static_cast<std::uint32_t>(LineHash(list[i], o));
        const std::uint32_t c = table.classOf(i, classes);
        if (c == hashes.size())
            hashes.push_back(hash);
        classes[static_cast<std::size_t>(i)] = c;
    }
    // Renumbered in hash order, so that ordering by class orders by hash.
    std::vector<std::uint32_t> order(hashes.size()), rank(hashes.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return hashes[a] != hashes[b] ? hashes[a] < hashes[b] : a < b;
    });
    for (std::size_t k = 0; k < order.size(); ++k)
        rank[order[k]] = static_cast<std::uint32_t>(k);
    for (std::uint32_t& c : classes)
        c = rank[c];
    return classes;
}

} // namespace vel

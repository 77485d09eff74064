#include "core/engine/SimilarityClasses.h"

#include "core/engine/LineEquality.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vel {
namespace {

ClassText ClassOf(const LineRecord& r) {
    ClassText t;
    t.hash = r.hash;
    t.length =
        static_cast<std::int8_t>(r.absent() ? -1 : std::min<int>(r.length, ClassText::kBytes));
    if (t.length > 0)
        std::memcpy(t.text, r.text, static_cast<std::size_t>(t.length));
    return t;
}

bool operator==(const ClassText& a, const ClassText& b) {
    return a.hash == b.hash && a.length == b.length &&
           std::memcmp(a.text, b.text, sizeof a.text) == 0;
}

std::uint64_t Hash(const ClassText& t) {
    std::uint64_t h =
        (1469598103934665603ull ^ static_cast<std::uint32_t>(t.hash)) * 1099511628211ull;
    h = (h ^ static_cast<std::uint64_t>(t.length + 1)) * 1099511628211ull;
    for (int i = 0; i < t.length; ++i)
        h = (h ^ static_cast<unsigned char>(t.text[i])) * 1099511628211ull;
    return h ^ (h >> 29);
}

// Open addressing over the classes found so far, each slot holding a class number plus
// one (0 is free), the classes themselves kept compact beside it. Grown at half full, so
// that it stays as small as the number of classes, which keeps a repetitive file's
// look-ups in the cache.
class ClassTable {
public:
    ClassTable() : slots_(1024, 0) {}

    // The number of class t, a new one when it is not there yet.
    std::uint32_t find(const ClassText& t) {
        for (std::size_t s = Hash(t) & mask();; s = (s + 1) & mask()) {
            if (slots_[s] == 0) {
                classes_.push_back(t);
                slots_[s] = static_cast<std::uint32_t>(classes_.size());
                if (classes_.size() * 2 > slots_.size())
                    grow();
                return static_cast<std::uint32_t>(classes_.size() - 1);
            }
            if (classes_[slots_[s] - 1] == t)
                return slots_[s] - 1;
        }
    }
    std::vector<ClassText>& classes() { return classes_; }

private:
    std::size_t mask() const { return slots_.size() - 1; }
    void grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        for (std::uint32_t c : old) {
            if (c == 0)
                continue;
            std::size_t s = Hash(classes_[c - 1]) & mask();
            while (slots_[s] != 0)
                s = (s + 1) & mask();
            slots_[s] = c;
        }
    }

    std::vector<std::uint32_t> slots_;
    std::vector<ClassText> classes_; // by number of first appearance
};

} // namespace

SimilarityClasses FindSimilarityClasses(LineList& list, const CompareOptions& o) {
    const int count = list.count();
    SimilarityClasses result;
    result.ofLine.resize(static_cast<std::size_t>(count));
    ClassTable table;
    for (int i = 0; i < count; ++i) {
        LineHash(list[i], o);
        result.ofLine[static_cast<std::size_t>(i)] = table.find(ClassOf(list[i]));
    }
    // Renumbered in hash order, so that ordering by class orders by hash.
    std::vector<ClassText>& found = table.classes();
    std::vector<std::uint32_t> order(found.size()), rank(found.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto ha = static_cast<std::uint32_t>(found[a].hash);
        const auto hb = static_cast<std::uint32_t>(found[b].hash);
        return ha != hb ? ha < hb : a < b;
    });
    result.classes.resize(found.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        rank[order[k]] = static_cast<std::uint32_t>(k);
        result.classes[k] = found[order[k]];
    }
    for (std::uint32_t& c : result.ofLine)
        c = rank[c];
    return result;
}

} // namespace vel

#include "core/engine/SimilarityClasses.h"

#include "core/engine/LineEquality.h"

#include <algorithm>
#include <array>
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

// A class as the three words it is made of (its fields fill its 24 bytes without a gap,
// and the bytes of its text past its length are zero), so that a look-up hashes and
// compares three words instead of a byte at a time.
std::array<std::uint64_t, 3> Words(const ClassText& t) {
    static_assert(sizeof t.hash + sizeof t.length + sizeof t.text == sizeof(ClassText),
                  "a class has no padding");
    std::array<std::uint64_t, 3> w;
    std::memcpy(w.data(), &t, sizeof w);
    return w;
}

bool operator==(const ClassText& a, const ClassText& b) {
    return Words(a) == Words(b);
}

std::uint64_t Hash(const ClassText& t) {
    const std::array<std::uint64_t, 3> w = Words(t);
    std::uint64_t h =
        w[0] * 0x9E3779B97F4A7C15ull ^ w[1] * 0xC2B2AE3D27D4EB4Full ^ w[2] * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// Open addressing over the classes found so far, each slot holding a class number plus
// one (0 is free), the classes themselves kept compact beside it. Grown at half full, so
// that it stays as small as the number of classes, which keeps a repetitive file's
// look-ups in the cache.
class ClassTable {
public:
    ClassTable() : slots_(1024, 0) {}

    // The number of class t, whose Hash is h, a new one when it is not there yet.
    std::uint32_t find(const ClassText& t, std::uint64_t h) {
        for (std::size_t s = h & mask();; s = (s + 1) & mask()) {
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
    // Hints: the first slot a look-up of hash h reads; the class that slot holds now.
    void prefetchSlot(std::uint64_t h) const { __builtin_prefetch(&slots_[h & mask()]); }
    void prefetchClass(std::uint64_t h) const {
        if (const std::uint32_t c = slots_[h & mask()])
            __builtin_prefetch(&classes_[c - 1]);
    }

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

// Lines ahead of the look-ups whose slot (kClassesAhead) and whose class (kClassAhead) are
// fetched before the look-up reads them.
constexpr std::size_t kClassesAhead = 16;
constexpr int kClassAhead = 8;

} // namespace

SimilarityClasses FindSimilarityClasses(LineList& list, const CompareOptions& o) {
    const int count = list.count();
    SimilarityClasses result;
    result.ofLine.resize(static_cast<std::size_t>(count));
    ClassTable table;
    // The look-ups of the lines ahead, made ready in turn: a line's class and its hash,
    // its first slot fetched, then the class in that slot. Once the classes outgrow the
    // cache (a long file of many distinct short lines), each look-up waited on a miss
    // for its slot and another for the class it compares.
    struct Ahead {
        ClassText text;
        std::uint64_t hash = 0;
    };
    std::array<Ahead, kClassesAhead> ahead;
    auto prepare = [&](int i) {
        Ahead& a = ahead[static_cast<std::size_t>(i) % kClassesAhead];
        LineHash(list[i], o);
        a.text = ClassOf(list[i]);
        a.hash = Hash(a.text);
        table.prefetchSlot(a.hash);
    };
    for (int i = 0; i < std::min<int>(count, kClassesAhead); ++i)
        prepare(i);
    for (int i = 0; i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i) % kClassesAhead;
        if (i + kClassAhead < count)
            table.prefetchClass(ahead[(k + kClassAhead) % kClassesAhead].hash);
        result.ofLine[static_cast<std::size_t>(i)] = table.find(ahead[k].text, ahead[k].hash);
        if (i + static_cast<int>(kClassesAhead) < count)
            prepare(i + static_cast<int>(kClassesAhead));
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

#include "core/engine/BinaryAnchors.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

namespace vel {
namespace {

constexpr std::uint64_t kPrime = 0x100000001B3ull; // the fingerprint's multiplier
// Places of one block in file 2 tried before the search takes the first free one: a
// block repeated all over the file must not cost a walk of all its places.
constexpr int kMaxPlacesTried = 64;
// Bits of the index's filter per block of file 2 (about one false hit in this many).
constexpr std::size_t kFilterBitsPerBlock = 16;

// How many of the bytes p[0..n) equal q[0..n) before the first that differs, eight at a
// time.
int EqualBytes(const unsigned char* p, const unsigned char* q, int n) {
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, p + k, 8);
        std::memcpy(&y, q + k, 8);
        if (x != y)
            break;
    }
    while (k < n && p[k] == q[k])
        ++k;
    return k;
}

// Whether bytes i of f1 and j of f2 pair: their hashes agree, as they do when the byte
// and the three before it agree on both sides.
bool SameHash(const ByteView& f1, int i, const ByteView& f2, int j) {
    if (i >= 3 && j >= 3 && std::memcmp(f1.data + i - 3, f2.data + j - 3, 4) == 0)
        return true;
    return f1.hash(i) == f2.hash(j);
}

// How far from bytes i of f1 and j of f2 on the hashes agree, up to n bytes, given that
// the three bytes before each agree too (or both are the files' first): where the bytes
// agree so do their hashes, and only past a byte that differs are they computed.
int SameHashesFrom(const ByteView& f1, int i, const ByteView& f2, int j, int n) {
    int k = 0;
    while (k < n) {
        k += EqualBytes(f1.data + i + k, f2.data + j + k, n - k);
        // The hashes of a byte that differs and of the three after it read it.
        int differs = k;
        while (k < n && k - differs <= 3) {
            if (f1.hash(i + k) != f2.hash(j + k))
                return k;
            if (++k < n && f1.data[i + k] != f2.data[j + k])
                differs = k;
        }
    }
    return k;
}

std::uint64_t Fingerprint(const unsigned char* p) {
    std::uint64_t h = 0;
    for (int t = 0; t < kAnchorBlockBytes; ++t)
        h = h * kPrime + p[t];
    return h;
}

// The blocks of file 2 at multiples of kAnchorBlockBytes from `from`, by fingerprint:
// an open-addressed table of the first place of each fingerprint, the later places of
// one fingerprint chained in file order.
class BlockIndex {
public:
    BlockIndex(const ByteView& f, int from, int to) : from_(from) {
        const int blocks = to - from >= kAnchorBlockBytes ? (to - from) / kAnchorBlockBytes : 0;
        std::size_t size = 16;
        while (size < static_cast<std::size_t>(blocks) * 2)
            size *= 2;
        mask_ = size - 1;
        slots_.assign(size, Slot());
        while ((std::size_t{1} << filterBits_) <
               static_cast<std::size_t>(blocks) * kFilterBitsPerBlock)
            ++filterBits_;
        filter_.assign((std::size_t{1} << filterBits_) / 64, 0);
        next_.assign(static_cast<std::size_t>(blocks), -1);
        std::vector<int> tail(size, -1);
        for (int k = 0; k < blocks; ++k) {
            const std::uint64_t fp = Fingerprint(f.data + from + k * kAnchorBlockBytes);
            const std::size_t bit = filterBit(fp);
            filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
            std::size_t s = find(fp);
            if (slots_[s].first < 0) {
                slots_[s] = {fp, k};
            } else {
                next_[static_cast<std::size_t>(tail[s])] = k;
            }
            tail[s] = k;
        }
    }
    // The first block with this fingerprint, or -1; then next(k) until -1.
    int first(std::uint64_t fp) const {
        const std::size_t bit = filterBit(fp);
        if (!(filter_[bit / 64] >> (bit % 64) & 1))
            return -1;
        return slots_[find(fp)].first;
    }
    int next(int k) const { return next_[static_cast<std::size_t>(k)]; }
    int place(int k) const { return from_ + k * kAnchorBlockBytes; }

private:
    struct Slot {
        std::uint64_t fp = 0;
        int first = -1;
    };
    std::size_t find(std::uint64_t fp) const {
        std::size_t s = static_cast<std::size_t>(fp ^ (fp >> 29)) & mask_;
        while (slots_[s].first >= 0 && slots_[s].fp != fp)
            s = (s + 1) & mask_;
        return s;
    }
    // A bit of the filter by the fingerprint's top bits (the table's slot reads its low
    // ones).
    std::size_t filterBit(std::uint64_t fp) const {
        return static_cast<std::size_t>((fp * 0x9E3779B97F4A7C15ull) >> (64 - filterBits_));
    }
    int from_;
    std::size_t mask_ = 0;
    std::vector<Slot> slots_;
    std::vector<int> next_;
    // A bit set for every fingerprint of the table, at most one in kFilterBitsPerBlock of
    // the bits: file 1 is looked up at every byte, and where nearly no block of it is in
    // file 2 (changes denser than the blocks) a look-up is a miss of the table, which
    // grows with file 2 past the cache, while the filter, sixteen times smaller than the
    // table, mostly stays there and says at once that a block is missing.
    int filterBits_ = 6;
    std::vector<std::uint64_t> filter_;
};

// The search between the common start and the common end.
class AnchorSearch {
public:
    AnchorSearch(const ByteView& f1, const ByteView& f2, int from, int end1, int end2)
        : f1_(f1), f2_(f2), from_(from), end1_(end1), end2_(end2), index_(f2, from, end2) {}

    void run(std::vector<ByteAnchor>& out);

private:
    bool blockAt(int i, int j) const {
        return j >= from_ && j + kAnchorBlockBytes <= end2_ &&
               std::memcmp(f1_.data + i, f2_.data + j, kAnchorBlockBytes) == 0 &&
               isFree(j, j + kAnchorBlockBytes);
    }
    // No stretch found so far holds any of the bytes [from, to) of file 2.
    bool isFree(int from, int to) const {
        auto it = used2_.upper_bound(from);
        if (it != used2_.end() && it->first < to)
            return false;
        return it == used2_.begin() || std::prev(it)->second <= from;
    }
    int placeOf(int i, std::uint64_t fp) const;
    // The stretch through block i (file 1) / j (file 2), grown both ways.
    ByteAnchor grow(int i, int j) const;

    const ByteView &f1_, &f2_;
    int from_, end1_, end2_;
    BlockIndex index_;
    std::map<int, int> used2_; // stretches of file 2 taken: first -> end
    int done1_ = 0;            // file 1 is searched from here on
    int diagonal_ = 0;         // first2 - first1 of the stretch found last
    int after2_ = 0;           // the end of that stretch in file 2
};

int AnchorSearch::placeOf(int i, std::uint64_t fp) const {
    if (blockAt(i, i + diagonal_))
        return i + diagonal_;
    int firstFree = -1, tried = 0;
    for (int k = index_.first(fp); k >= 0 && tried < kMaxPlacesTried; k = index_.next(k), ++tried) {
        const int j = index_.place(k);
        if (!blockAt(i, j))
            continue;
        if (j >= after2_)
            return j;
        if (firstFree < 0)
            firstFree = j;
    }
    return firstFree;
}

ByteAnchor AnchorSearch::grow(int i, int j) const {
    // The bytes of the block and the three before each are equal from its fourth byte
    // on, so that its hashes agree there whatever lies before the block.
    int a = i + 3, b = j + 3;
    auto next = used2_.upper_bound(b);
    const int stop2 = next == used2_.end() ? end2_ : next->first;
    const int length = SameHashesFrom(f1_, a, f2_, b, std::min(end1_ - a, stop2 - b));
    const int e1 = a + length;
    const int start2 = next == used2_.begin() ? from_ : std::prev(next)->second;
    while (a > done1_ && b > start2 && SameHash(f1_, a - 1, f2_, b - 1))
        --a, --b;
    return {a, b, e1 - a};
}

void AnchorSearch::run(std::vector<ByteAnchor>& out) {
    done1_ = from_;
    after2_ = from_;
    if (end1_ - from_ < kAnchorBlockBytes || end2_ - from_ < kAnchorBlockBytes)
        return;
    std::uint64_t top = 1; // kPrime to the power of the block size less one
    for (int t = 1; t < kAnchorBlockBytes; ++t)
        top *= kPrime;
    int i = from_;
    std::uint64_t fp = Fingerprint(f1_.data + i);
    while (i + kAnchorBlockBytes <= end1_) {
        const int j = placeOf(i, fp);
        int resume = i + 1;
        if (j >= 0) {
            const ByteAnchor s = grow(i, j);
            resume = s.end1();
            if (s.length >= kMinAnchorBytes) {
                out.push_back(s);
                used2_[s.first2] = s.end2();
                done1_ = s.end1();
                diagonal_ = s.first2 - s.first1;
                after2_ = s.end2();
            }
        }
        if (resume + kAnchorBlockBytes > end1_)
            break;
        if (resume == i + 1) {
            fp = (fp - top * f1_.data[i]) * kPrime + f1_.data[i + kAnchorBlockBytes];
        } else {
            fp = Fingerprint(f1_.data + resume);
        }
        i = resume;
    }
}

} // namespace

std::vector<ByteAnchor> FindByteAnchors(const ByteView& file1, const ByteView& file2) {
    std::vector<ByteAnchor> out;
    const int n1 = file1.count, n2 = file2.count;
    // Before the first byte both hashes read zeros alike.
    const int start = SameHashesFrom(file1, 0, file2, 0, std::min(n1, n2));
    int tail = 0;
    while (n1 - 1 - tail >= start && n2 - 1 - tail >= start &&
           SameHash(file1, n1 - 1 - tail, file2, n2 - 1 - tail))
        ++tail;
    if (start > 0)
        out.push_back({0, 0, start});
    AnchorSearch(file1, file2, start, n1 - tail, n2 - tail).run(out);
    if (tail > 0)
        out.push_back({n1 - tail, n2 - tail, tail});
    return out;
}

} // namespace vel

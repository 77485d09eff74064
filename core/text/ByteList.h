#pragma once
// The bytes of one input file in binary analysis, one 8-byte record each: the byte,
// its partner and the chosen mark, which is all that matching and the folded rows
// need. A byte's hash is not kept: it follows from the byte and the up to three bytes
// before it, weighted by the match size, and is computed where it is asked for.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vel {

constexpr int kNoLine = -1; // "none" for partners and line positions

struct ByteRecord {
    std::int32_t partner = kNoLine;
    std::uint8_t byte = 0;
    std::uint8_t chosen = 0;
    // Set by the hash map built last over the byte's range, where the analysis type
    // asks for it (ByteHashMap::build): the byte is the one unpaired byte of its hash there.
    std::uint8_t alone = 0;
    // Under TopDown and BottomUp, the cursor of the group this byte heads in the hash
    // map built last over its range (ByteHashMap::cursor).
    std::uint8_t cursor = 0;
};
// What binary analysis costs per input byte rests on this (see the comparison job).
static_assert(sizeof(ByteRecord) == 8, "a byte of binary analysis must stay at 8 bytes");

// Either one record per byte, as matching needs them, or packed: the bytes alone, one
// byte each, as the comparison job keeps a whole file while it matches only the
// stretches that differ (each in a list of records of its own).
class ByteList {
public:
    int count() const { return static_cast<int>(packed_ ? bytes_.size() : records_.size()); }
    bool empty() const { return count() == 0; }
    ByteRecord& operator[](int i) { return records_[static_cast<std::size_t>(i)]; }
    const ByteRecord& operator[](int i) const { return records_[static_cast<std::size_t>(i)]; }
    static int lineNo(int index) { return index + 1; }
    int next(int i) const { return i + 1 < count() ? i + 1 : kNoLine; }
    int prev(int i) const { return i > 0 ? i - 1 : kNoLine; }

    // The byte at i, in either form.
    unsigned char byteAt(int i) const {
        return packed_ ? bytes_[static_cast<std::size_t>(i)]
                       : records_[static_cast<std::size_t>(i)].byte;
    }
    // Packed lists have no records: operator[] and hash() are for lists of records.
    bool packed() const { return packed_; }
    // Appends from now on keep the bytes alone (the list must be empty).
    void setPacked() { packed_ = true; }
    // Turns a list of records into a packed one, and back.
    void pack();
    void unpack() {
        unpack(1, [](std::size_t parts, auto part) {
            for (std::size_t k = 0; k < parts; ++k)
                part(k);
        });
    }
    // The same, its records written in `parts` stretches by run(parts, part), which
    // calls part(k) once for every k of [0, parts), on any thread (see WorkParts.h).
    template <typename Run> void unpack(std::size_t parts, Run run) {
        if (!packed_)
            return;
        std::vector<unsigned char> bytes;
        bytes.swap(bytes_);
        assignRecords(bytes.data(), bytes.size(), parts, run);
    }
    // Empties the list and fills it with records of `n` bytes (not packed).
    void assignRecords(const unsigned char* data, std::size_t n) {
        assignRecords(data, n, 1, [](std::size_t, auto part) { part(0); });
    }
    template <typename Run>
    void assignRecords(const unsigned char* data, std::size_t n, std::size_t parts, Run run) {
        clear();
        packed_ = false;
        records_.resize(n); // unset: the parts write every record, and touch its page first
        run(parts, [&](std::size_t k) { fillRecords(data, n * k / parts, n * (k + 1) / parts); });
    }

    // The BinSize index 0..3 (1 to 4 bytes matched at once); others count as 0.
    void setMatchSize(int binSize);
    // The match size of another list.
    void setMatchSizeOf(const ByteList& other) {
        for (int k = 0; k < 3; ++k)
            w_[k] = other.w_[k];
    }
    // The weights of the one to three bytes before a byte in its hash.
    const std::uint32_t* weights() const { return w_; }
    // Both throw std::length_error past 2^31 - 1 bytes, which positions cannot reach.
    void append(unsigned char byte);
    void append(const unsigned char* data, std::size_t n);
    // The bytes of a packed list.
    const unsigned char* data() const { return bytes_.data(); }
    void reserve(std::size_t n) {
        if (packed_)
            bytes_.reserve(n);
        else
            records_.reserve(n);
    }
    // Drops the bytes; a packed list stays packed.
    void clear();

    // b + w1 * p1 + w2 * p2 + w3 * p3 in 32-bit wrap-around, p1..p3 being the bytes
    // one to three places before (0 before the start), w the match size's weights.
    std::int32_t hash(int i) const {
        const ByteRecord* r = records_.data() + i;
        std::uint32_t h = r[0].byte;
        if (i >= 3)
            return static_cast<std::int32_t>(h + w_[0] * r[-1].byte + w_[1] * r[-2].byte +
                                             w_[2] * r[-3].byte);
        for (int k = 1; k <= i; ++k)
            h += w_[k - 1] * r[-k].byte;
        return static_cast<std::int32_t>(h);
    }

private:
    // Records [from, to) of the bytes data[from, to), with no partner and no marks.
    void fillRecords(const unsigned char* data, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            records_[i] = ByteRecord{kNoLine, data[i]};
    }
    // Records a resize leaves unset (ByteRecord is an aggregate of plain fields), for
    // assignRecords to write in parts.
    template <typename T> struct Unset : std::allocator<T> {
        template <typename U> struct rebind { using other = Unset<U>; };
        template <typename U> void construct(U*) {}
        template <typename U, typename... A> void construct(U* at, A&&... a) {
            ::new (static_cast<void*>(at)) U(std::forward<A>(a)...);
        }
    };
    std::vector<ByteRecord, Unset<ByteRecord>> records_;
    std::vector<unsigned char> bytes_; // when packed
    bool packed_ = false;
    std::uint32_t w_[3] = {0, 0, 0};
};

} // namespace vel

#pragma once
// The hash map of one matching call in binary analysis: LineHashMap's groups, in the
// same order, over the unpaired bytes of a range. A key is the byte's position alone
// (4 bytes, half of a line key); a large map keeps each key's hash beside it (4 bytes
// more), so that a lookup reads no record. A group's cursor, which TopDown and BottomUp
// move, is kept in the record of the group's first byte (ByteRecord::cursor), and past
// what that holds in a table of the few groups that go so far. So the map with the byte
// records stays within 16 bytes a byte.

#include "core/engine/LineHashMap.h"
#include "core/text/ByteList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vel {

class ByteHashMap : private HashMapState {
public:
    using Entry = LineHashMap::Entry;

    // Groups the bytes first..last of `list` that have no partner; the map reads the
    // list until the next build or clear.
    void build(ByteList& list, int first, int last, const CompareOptions& o);
    void clear();
    // The most threads a build may keep busy, the calling one included (1 by default);
    // the map is the same for any count.
    void setThreads(unsigned threads) { threads_ = std::clamp(threads, 1u, kMostThreads); }

    Entry find(std::int32_t hash) const;
    // Hints for a find of `hash` to come: the directory slot it reads first, or (once
    // that is in) the keys and hashes it then reads. Neither changes anything.
    void prefetchSlot(std::int32_t hash) const {
        if (dirBits_ > 0)
            __builtin_prefetch(&dir_[static_cast<std::uint32_t>(hash) >> (32 - dirBits_)]);
    }
    void prefetchGroup(std::int32_t hash) const {
        if (dirBits_ == 0 || hashes_.empty())
            return;
        const std::uint32_t from = dir_[static_cast<std::uint32_t>(hash) >> (32 - dirBits_)];
        if (from < hashes_.size()) {
            __builtin_prefetch(&hashes_[from]);
            __builtin_prefetch(&keys_[from]);
        }
    }
    std::size_t size() const { return keys_.size(); }
    int line(const Entry& e, int k) const {
        return static_cast<int>(keys_[static_cast<std::size_t>(e.begin + k)]);
    }
    // As LineHashMap::position.
    int position(const Entry& e, int line, int from = 0) const;
    int cursor(const Entry& e) const {
        const std::uint8_t c = headOf(e).cursor;
        return c < kCursorsKept ? c : spilled_.at(e.begin);
    }
    int firstUnchosen(const Entry& e, const ByteList& list) const;
    void advanceCursor(const Entry& e);

private:
    std::uint32_t hashOf(std::uint32_t key) const {
        return static_cast<std::uint32_t>(list_->hash(static_cast<int>(key)));
    }
    // The hash of the key at index k of the sorted keys.
    std::uint32_t hashAt(std::size_t k) const {
        return hashes_.empty() ? hashOf(keys_[k]) : hashes_[k];
    }
    // Cursor values from which a group's cursor is kept in spilled_: its record's
    // cursor then says so.
    static constexpr std::uint8_t kCursorsKept = 255;
    ByteRecord& headOf(const Entry& e) const {
        return (*list_)[static_cast<int>(keys_[static_cast<std::size_t>(e.begin)])];
    }
    static constexpr unsigned kMostThreads = 8;
    // Positions first..last (inclusive) of records, or of keys; at most one a thread.
    struct Stretch {
        int first, last;
    };
    struct Stretches {
        Stretch at[kMostThreads];
        std::size_t count = 0;
        std::size_t size() const { return count; }
        const Stretch& operator[](std::size_t s) const { return at[s]; }
    };
    Stretches stretchesOf(int first, int last) const;
    std::vector<std::size_t> runsOfBuckets(const std::vector<std::uint32_t>& at) const;
    void sortLarge(int first, int last, std::uint32_t spread);
    void sortBucket(std::size_t from, std::size_t end, int below, std::vector<std::uint64_t>& pairs,
                    std::vector<std::uint64_t>& other);
    void sortInPlace(std::size_t from, std::size_t end);

    ByteList* list_ = nullptr;
    unsigned threads_ = 1;
    std::unordered_map<int, int> spilled_; // cursors of kCursorsKept and more, by group
    // A large map's keys and hashes are written first by the threads of its sort, which
    // then take the first touch of their pages too: a resize leaves them unset.
    template <typename T> struct Unset : std::allocator<T> {
        template <typename U> struct rebind { using other = Unset<U>; };
        template <typename U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }
        template <typename U, typename... A> void construct(U* at, A&&... a) {
            ::new (static_cast<void*>(at)) U(std::forward<A>(a)...);
        }
    };
    using Keys = std::vector<std::uint32_t, Unset<std::uint32_t>>;
    Keys keys_;   // positions, sorted by (hash, position)
    Keys hashes_; // the keys' hashes, when kept
};

} // namespace vel

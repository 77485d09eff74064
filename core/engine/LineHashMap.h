#pragma once
// The hash map of one matching call: the unpaired lines of a range grouped by line
// hash, each group in file order with a cursor. It is one sorted array of (hash, line)
// keys, so a group is a slice of it and the map costs 8 bytes per line (binary
// analysis puts a byte in a line); cursors, 4 bytes a key, exist once a pass moves one.

#include "core/engine/CompareOptions.h"
#include "core/text/LineList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vel {

// What a hash map keeps beside its keys, the same for lines and for bytes: for a large
// map, where the keys whose hash starts with each value of its top `dirBits_` bits
// begin, so that a look-up searches a few keys instead of all; the cursors by the
// group's first key (empty until one moves); the heads of large groups past chosen lines.
class HashMapState {
protected:
    // About one key per directory slot, from 4096 keys and up to 2^20 slots (4 MiB for
    // a million lines); the slots start at 0.
    void sizeDirectory(std::size_t keys);
    // Dropped rather than cleared: clearing sweeps every bucket, and the many small
    // maps of the gaps would pay for the buckets of the first, whole-file one.
    void clearState();
    // How many of the lines first..last of `list` have no partner.
    template <typename List> static std::size_t UnpairedIn(const List& list, int first, int last) {
        std::size_t unpaired = 0;
        for (int i = first; i <= last; ++i)
            unpaired += list[i].partner == kNoLine;
        return unpaired;
    }

    std::vector<std::uint32_t> dir_;
    int dirBits_ = 0;
    std::vector<int> cursors_;
    mutable std::unordered_map<int, int> unchosen_;
};

class LineHashMap : private HashMapState {
public:
    // A group: the slice [begin, begin + count) of the keys; count 0 when absent.
    struct Entry {
        int begin = 0;
        int count = 0;
    };

    // Groups the lines first..last of `list` that have no partner.
    void build(LineList& list, int first, int last, const CompareOptions& o);
    // The same for the listed lines (in file order).
    void build(LineList& list, const std::vector<int>& lines, const CompareOptions& o);
    void clear();

    Entry find(std::int32_t hash) const;
    // find() of every line of this map in this map and in `other`, into own[line - first]
    // and others[line - first] (lines not in the map are left alone): one pass over both
    // sorted key arrays, where a walk's look-ups would each read both maps at random.
    void findAll(const LineHashMap& other, int first, std::vector<Entry>& own,
                 std::vector<Entry>& others) const;
    std::size_t size() const { return keys_.size(); }
    // The k-th line (0-based, file order) of a group.
    int line(const Entry& e, int k) const {
        return static_cast<int>(keys_[static_cast<std::size_t>(e.begin + k)] & 0xFFFFFFFFu);
    }
    // The position in a group of the first line at or after `line` (count if none);
    // `from`, when given, a position before which every line is before `line` (a lookup
    // near it is cheap).
    int position(const Entry& e, int line, int from = 0) const;
    int cursor(const Entry& e) const;
    // A position in a group before which every line of `list` is chosen; it moves on
    // over the chosen lines it meets, and chosen marks stay for the whole run, so a
    // search that skips chosen lines may start there.
    int firstUnchosen(const Entry& e, const LineList& list) const;
    // Hints only: group e's cursor, and its k-th line, will soon be read.
    void prefetchCursor(const Entry& e) const {
        if (!cursors_.empty())
            __builtin_prefetch(&cursors_[static_cast<std::size_t>(e.begin)]);
    }
    void prefetchLine(const Entry& e, int k) const {
        __builtin_prefetch(&keys_[static_cast<std::size_t>(e.begin + k)]);
    }
    void advanceCursor(const Entry& e) {
        if (cursors_.empty())
            cursors_.assign(keys_.size(), 0);
        ++cursors_[static_cast<std::size_t>(e.begin)];
    }

private:
    void add(LineRecord& r, int line, const CompareOptions& o);
    void finish(); // sorts the keys and indexes them

    std::vector<std::uint64_t> keys_; // hash in the high half, line in the low half, sorted
};

// firstUnchosen of either map: `heads` holds each searched group's position so far.
template <typename Map, typename List>
int FirstUnchosen(const Map& map, std::unordered_map<int, int>& heads, const LineHashMap::Entry& e,
                  const List& list) {
    int& k = heads[e.begin];
    while (k < e.count && list[map.line(e, k)].chosen)
        ++k;
    return k;
}

} // namespace vel

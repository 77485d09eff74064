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

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vel {

class ByteHashMap : private HashMapState {
public:
    using Entry = LineHashMap::Entry;

    // Groups the bytes first..last of `list` that have no partner; the map reads the
    // list until the next build or clear.
    void build(ByteList& list, int first, int last, const CompareOptions& o);
    void clear();

    Entry find(std::int32_t hash) const;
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
    void sortLarge(int first, int last, std::uint32_t spread);
    void sortInPlace(std::size_t from, std::size_t end);

    ByteList* list_ = nullptr;
    std::unordered_map<int, int> spilled_; // cursors of kCursorsKept and more, by group
    std::vector<std::uint32_t> keys_;      // positions, sorted by (hash, position)
    std::vector<std::uint32_t> hashes_;    // the keys' hashes, when kept
};

} // namespace vel

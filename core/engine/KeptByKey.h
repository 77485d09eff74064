#pragma once
// The memos of choices kept by a key (the classes of a neighbourhood) that the walks and
// the scorer share: bounded in size, since a file of real text gives nearly every line a
// key of its own.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace vel {

// How often a memo's look-ups found a choice that stands. Where lines rarely share one
// (in the frontier of a walk that pairs nearly every line it meets, each taking the
// choice it finds), the look-ups and keys cost for nothing, and the memo is given up
// after a trial: the choices are the same either way. It is tried again after a while,
// since what it kept in its trials may serve later lines (a large file's neighbourhoods
// come round again only after more lines than a trial takes).
struct MemoTally {
    static constexpr long kTrial = 4096;
    static constexpr long kLeastShare = 16;         // one look-up in this many finds one, at least
    static constexpr long kRetryAfter = 4 * kTrial; // chances passed over before a new trial
    long lookups = 0, found = 0, passed = 0;
    bool worth() {
        if (lookups < kTrial || found * kLeastShare >= lookups)
            return true;
        if (++passed < kRetryAfter)
            return false;
        lookups = found = passed = 0;
        return true;
    }
    void count(bool hit) {
        ++lookups;
        found += hit;
    }
};

// Keeps `value` for `key` in `memo`, `at` being the key's entry or memo.end(), within
// `most` entries: past them a new key is not kept (its lines are searched as they come),
// except that a memo of the walk in hand (`ofOneWalk`) is emptied first, since what it
// holds is of earlier walks and of no use to this one.
template <typename Value>
void KeepByKey(std::unordered_map<std::string, Value>& memo,
               typename std::unordered_map<std::string, Value>::iterator at, const std::string& key,
               const Value& value, std::size_t most, bool ofOneWalk) {
    if (at != memo.end()) {
        at->second = value;
        return;
    }
    if (ofOneWalk && memo.size() >= most)
        memo.clear();
    if (memo.size() < most)
        memo.emplace(key, value);
}

} // namespace vel

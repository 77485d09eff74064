#pragma once
// Pairing the entries of two folder listings by their case-insensitive keys.
//
// The keys fold ASCII letters only and never touch a byte inside a multibyte
// character of the internal code page, so Readme.TXT pairs with README.txt. A
// case-sensitive folder may hold two names with one key: an exact-name partner wins,
// every entry pairs at most once, and what is left stays unpaired.

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

// The pairing key of a name: ASCII letters lower-cased, multibyte characters kept.
std::string FolderKey(const std::string& name);

// Bucket (0..16) of a key in the scan's map: h = 33h + b over the key's bytes taken
// as signed 8-bit values, in 32-bit unsigned arithmetic, modulo 17.
unsigned FolderKeyBucket(const std::string& key);

// For every left name the index of its right partner, or -1. Phase one pairs exact
// names, phase two pairs what is left in left order with the first unpaired right
// entry of the same key in right order.
std::vector<int> PairFolderNames(const std::vector<const std::string*>& left,
                                 const std::vector<const std::string*>& right);

// Indexes of the right entries in the order the scan's map walks them: buckets in
// ascending order, the most recently added entry of a bucket first.
std::vector<int> FolderMapWalkOrder(const std::vector<const std::string*>& right);

} // namespace vel

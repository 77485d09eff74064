#pragma once
// Cache hints for records read at random from large arrays.

namespace vel {

// Hints that the record at p will soon be read: its first and its last byte, as a
// record of 24 bytes in an array straddles two cache lines one time in four, and
// fetching only its start left the fields past the line's end to miss.
template <typename T> inline void PrefetchRecord(const T* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(reinterpret_cast<const char*>(p) + sizeof(T) - 1);
}

} // namespace vel

#pragma once
// A lower bound for a value expected near the start of a sorted range: the stretch
// searched grows by doubling from there, so a value k places on costs about 2 log k
// comparisons instead of log of the whole range (Bentley and Yao's unbounded search).

#include <algorithm>
#include <iterator>

namespace vel {

// Precondition: [first, last) is sorted. Returns std::lower_bound(first, last, value).
template <typename It, typename T> It GallopLowerBound(It first, It last, const T& value) {
    typename std::iterator_traits<It>::difference_type span = 1;
    // Everything before first is below value.
    while (span < last - first && first[span - 1] < value) {
        first += span;
        span *= 2;
    }
    return std::lower_bound(first, first + std::min(span, last - first), value);
}

// Precondition: [first, last) is sorted and guess in [first, last]. Returns
// std::lower_bound(first, last, value), found by doubling steps from guess either way:
// cheap where guess is near it (a group's lines spread evenly over the file put a line
// about where its number says).
template <typename It, typename T>
It GallopLowerBoundFrom(It first, It last, It guess, const T& value) {
    if (guess != last && *guess < value)
        return GallopLowerBound(guess + 1, last, value);
    // The lower bound is at or before hi.
    It hi = guess;
    typename std::iterator_traits<It>::difference_type span = 1;
    while (hi - first >= span && !(*(hi - span) < value)) {
        hi -= span;
        span *= 2;
    }
    return std::lower_bound(hi - first < span ? first : hi - span + 1, hi, value);
}

} // namespace vel

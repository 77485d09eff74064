#pragma once
// The two sides of every comparison: the first file or folder (shown on the left) and
// the second (on the right). What a comparison holds once per side is a PerSide<T>, a
// std::array<T, 2> that a Side indexes; the numbering 1/2 survives only at the edges
// that fix it (stored keys such as ReadModeL/ReadModeR, the "[1]"/"[2]" texts).

#include <array>
#include <cstddef>

namespace vel {

enum class Side { Left, Right };

inline constexpr std::array<Side, 2> kBothSides{Side::Left, Side::Right};

constexpr Side OtherSide(Side s) {
    return s == Side::Left ? Side::Right : Side::Left;
}
// 0 for the left side, 1 for the right.
constexpr std::size_t SideIndex(Side s) {
    return static_cast<std::size_t>(s);
}
// 1 for the left side, 2 for the right, as the stored keys and the texts number them.
constexpr int SideNumber(Side s) {
    return static_cast<int>(s) + 1;
}

template <typename T> struct PerSide : std::array<T, 2> {
    using std::array<T, 2>::operator[];
    constexpr T& operator[](Side s) { return (*this)[SideIndex(s)]; }
    constexpr const T& operator[](Side s) const { return (*this)[SideIndex(s)]; }
};

} // namespace vel

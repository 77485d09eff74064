#pragma once
// UTF-32 units converted to UTF-8, in groups of units with the vector instructions the
// processor has (core/CpuFeatures.h), the same bytes under every level.

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// UTF-32 units to UTF-8: a surrogate as its three-byte form (as for UTF-16), a unit
// beyond U+10FFFF as bytes that are no UTF-8 and differ for every unit. The units are
// in host order, or each in the other byte order when `swapped` (a file of the other
// order, converted as it was read). The text is written into `buffer`, which only
// grows; the view stays valid until `buffer` is used again.
std::string_view Utf32ToUtf8(const char32_t* p, std::size_t n, std::string& buffer,
                             bool swapped = false);

} // namespace vel

#include "core/text/ByteList.h"

#include <limits>
#include <stdexcept>

namespace vel {

namespace {
// Weights of the one to three bytes before a byte in its hash, by BinSize.
constexpr std::uint32_t kBinWeights[4][3] = {
    {0, 0, 0}, {255, 0, 0}, {65535, 255, 0}, {16777215, 65535, 255}};
} // namespace

void ByteList::setMatchSize(int binSize) {
    const std::uint32_t* w = kBinWeights[binSize >= 0 && binSize <= 3 ? binSize : 0];
    for (int k = 0; k < 3; ++k)
        w_[k] = w[k];
}

void ByteList::append(unsigned char byte) {
    if (static_cast<std::size_t>(count()) >=
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("more than 2^31 - 1 records");
    if (packed_) {
        bytes_.push_back(byte);
        return;
    }
    ByteRecord r;
    r.byte = byte;
    records_.push_back(r);
}

void ByteList::append(const unsigned char* data, std::size_t n) {
    if (!packed_) {
        for (std::size_t i = 0; i < n; ++i)
            append(data[i]);
        return;
    }
    if (bytes_.size() + n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("more than 2^31 - 1 records");
    bytes_.insert(bytes_.end(), data, data + n);
}

void ByteList::clear() {
    records_ = decltype(records_)();
    bytes_ = std::vector<unsigned char>();
}

void ByteList::pack() {
    if (packed_)
        return;
    bytes_.resize(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i)
        bytes_[i] = records_[i].byte;
    records_ = decltype(records_)();
    packed_ = true;
}

} // namespace vel

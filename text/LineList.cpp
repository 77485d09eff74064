#include "text/LineList.h"

#include <cstring>

namespace vel {

namespace {
constexpr std::size_t kChunk = 1u << 20;

struct HexTable {
    char texts[256][3];
    HexTable() {
        const char* digits = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            texts[b][0] = digits[b >> 4];
            texts[b][1] = digits[b & 15];
            texts[b][2] = '\0';
        }
    }
};
} // namespace

const char* TextArena::store(const char* data, std::size_t n) {
    if (n + 1 > left_) {
        std::size_t size = n + 1 > kChunk / 4 ? n + 1 : kChunk;
        chunks_.emplace_back(new char[size]);
        reserved_ += size;
        char* chunk = chunks_.back().get();
        if (size != kChunk) {
            // An oversized text gets a chunk of its own; the current chunk stays in use.
            std::memcpy(chunk, data, n);
            chunk[n] = '\0';
            return chunk;
        }
        cursor_ = chunk;
        left_ = size;
    }
    char* out = cursor_;
    std::memcpy(out, data, n);
    out[n] = '\0';
    cursor_ += n + 1;
    left_ -= n + 1;
    return out;
}

void LineList::appendLine(const char* text, std::size_t n, int breakKind) {
    LineRecord r;
    if (n > 0) {
        r.text = arena_.store(text, n);
        r.length = static_cast<std::int32_t>(n);
    }
    r.breakKind = static_cast<std::uint8_t>(breakKind);
    records_.push_back(r);
}

void LineList::appendByte(unsigned char byte, std::int32_t hash) {
    LineRecord r;
    r.text = HexByteText(byte);
    r.length = 2;
    r.hash = hash;
    r.hashReady = 1;
    records_.push_back(r);
}

void LineList::clear() {
    records_.clear();
    records_.shrink_to_fit();
    arena_ = TextArena();
}

const char* HexByteText(unsigned char byte) {
    static const HexTable table;
    return table.texts[byte];
}

} // namespace vel

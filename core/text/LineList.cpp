#include "core/text/LineList.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

namespace vel {

namespace {
constexpr std::size_t kFirstChunk = 64u << 10;
constexpr std::size_t kLastChunk = 4u << 20;
} // namespace

// Large blocks come straight from the kernel. They do not ask for transparent huge
// pages: where the kernel compacts memory to find one at the fault (defrag "madvise",
// the common setting), loading a million-line file took a quarter longer than with
// small pages.
static void* MapLarge(std::size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

TextArena::TextArena(TextArena&& o) noexcept
    : chunks_(std::move(o.chunks_)), cursor_(o.cursor_), left_(o.left_), reserved_(o.reserved_) {
    o.chunks_.clear();
    o.cursor_ = nullptr;
    o.left_ = o.reserved_ = 0;
}

TextArena& TextArena::operator=(TextArena&& o) noexcept {
    if (this != &o) {
        release();
        chunks_ = std::move(o.chunks_);
        cursor_ = o.cursor_;
        left_ = o.left_;
        reserved_ = o.reserved_;
        o.chunks_.clear();
        o.cursor_ = nullptr;
        o.left_ = o.reserved_ = 0;
    }
    return *this;
}

TextArena::~TextArena() {
    release();
}

void TextArena::release() {
    for (const Chunk& c : chunks_)
        munmap(c.data, c.size);
    chunks_.clear();
}

char* TextArena::allocate(std::size_t size) {
    chunks_.reserve(chunks_.size() + 1);
    char* data = static_cast<char*>(MapLarge(size));
    chunks_.push_back({data, size});
    reserved_ += size;
    return data;
}

const char* TextArena::store(const char* data, std::size_t n) {
    if (n + 1 > left_) {
        // Chunks grow with the list (64 KiB to 4 MiB), so a small file stays small.
        std::size_t chunk = kFirstChunk;
        while (chunk < kLastChunk && chunk <= reserved_ / 2)
            chunk *= 2;
        if (n + 1 > chunk / 4) {
            // An oversized text gets a chunk of its own; the current chunk stays in use.
            char* own = allocate(n + 1);
            std::memcpy(own, data, n);
            own[n] = '\0';
            return own;
        }
        cursor_ = allocate(chunk);
        left_ = chunk;
    }
    char* out = cursor_;
    std::memcpy(out, data, n);
    out[n] = '\0';
    cursor_ += n + 1;
    left_ -= n + 1;
    return out;
}

void LineList::reserve(std::size_t n) {
    records_.reserve(n);
}

// Records hold 32-bit lengths and are found by 32-bit positions: a text or a list that
// outgrows them is refused before anything is copied, never wrapped to a wrong length.
void LineList::checkRoom(std::size_t textLength) const {
    constexpr std::size_t kMax = std::numeric_limits<std::int32_t>::max();
    if (textLength > kMax)
        throw std::length_error("a line longer than 2 GiB");
    if (records_.size() >= kMax)
        throw std::length_error("more than 2^31 - 1 records");
}

void LineList::appendLine(const char* text, std::size_t n, int breakKind) {
    checkRoom(n);
    LineRecord r;
    if (n > 0) {
        r.text = arena_.store(text, n);
        r.length = static_cast<std::int32_t>(n);
    }
    r.breakKind = static_cast<std::uint8_t>(breakKind);
    records_.push_back(r);
}

void LineList::appendShared(const char* text, std::size_t n, int breakKind) {
    checkRoom(n);
    LineRecord r;
    if (n > 0) {
        r.text = text;
        r.length = static_cast<std::int32_t>(n);
    }
    r.breakKind = static_cast<std::uint8_t>(breakKind);
    records_.push_back(r);
}

void LineList::setComparedText(int i, std::string_view text, LineFiltered how) {
    if (compared_.empty()) {
        compared_.resize(records_.size());
        shown_.resize(records_.size());
    }
    const std::size_t k = static_cast<std::size_t>(i);
    LineRecord& r = records_[k];
    const char* copy = text.empty() ? nullptr : arena_.store(text.data(), text.size());
    compared_[k] = copy ? std::string_view(copy, text.size()) : std::string_view();
    shown_[k] = r.view();
    r.text = copy;
    r.length = static_cast<std::int32_t>(text.size());
    r.filtered = how;
}

void LineList::restoreShownTexts() {
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        if (records_[k].filtered == kFilterNone)
            continue;
        records_[k].text = shown_[k].empty() ? nullptr : shown_[k].data();
        records_[k].length = static_cast<std::int32_t>(shown_[k].size());
    }
}

void LineList::clear() {
    source = TextSource();
    records_.clear();
    records_.shrink_to_fit();
    compared_.clear();
    compared_.shrink_to_fit();
    shown_.clear();
    shown_.shrink_to_fit();
    arena_ = TextArena();
    bytes_.clear();
}

} // namespace vel

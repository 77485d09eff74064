#pragma once
// Cuts the text of consecutive blocks into lines (a building block of the file loader).
// `Unit` is char for files in a multibyte encoding and char16_t for UTF-16, whose
// blocks arrive already in host order. A line a block does not finish is carried over
// as raw units and decoded once it is complete, so a character is never split.

#include "core/text/LineDecoder.h"
#include "core/text/LineList.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

namespace vel {

template <class Unit> class LineSplitter {
public:
    // `returnMode`: 0 <Auto> (CR LF, CR, LF), 1 CR LF only, 2 CR only, 3 LF only.
    LineSplitter(int returnMode, int lastLine, LineDecoder& decoder, LineList& out)
        : mode_(returnMode), lastLine_(static_cast<unsigned>(lastLine)), decoder_(decoder),
          out_(out) {}

    // Splits the text of one block: its units up to (not including) its first NUL.
    // False once the line numbered `lastLine` has been appended: read no further.
    bool feed(const Unit* p, std::size_t n);
    // The end of the file: an unfinished line becomes the last one, without a break.
    void finish() {
        if (!carry_.empty())
            emit(carry_.data(), 0, 0);
    }

private:
    static constexpr Unit kCr = 0x0d;
    static constexpr Unit kLf = 0x0a;
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    struct Break {
        std::size_t pos, length;
        int kind;
    };

    static std::size_t find(const Unit* p, std::size_t from, std::size_t n, Unit c);
    bool next(const Unit* p, std::size_t from, std::size_t n, Break& b);
    bool emit(const Unit* p, std::size_t n, int kind);

    int mode_;
    unsigned lastLine_;
    LineDecoder& decoder_;
    LineList& out_;
    std::basic_string<Unit> carry_;
    bool pendingCr_ = false;
    unsigned lines_ = 0;
    // Where the next CR and LF of the current block are (mode 0), found once each.
    std::size_t cr_ = kUnknown, lf_ = kUnknown;
};

template <class Unit>
std::size_t LineSplitter<Unit>::find(const Unit* p, std::size_t from, std::size_t n, Unit c) {
    if constexpr (sizeof(Unit) == 1) {
        const void* hit = std::memchr(p + from, c, n - from);
        return hit ? static_cast<std::size_t>(static_cast<const Unit*>(hit) - p) : n;
    } else if constexpr (sizeof(Unit) == sizeof(wchar_t)) {
        // The C library's wide search is vectorised; wchar_t is a 32-bit unit here.
        const wchar_t* w = reinterpret_cast<const wchar_t*>(p);
        const wchar_t* hit = std::wmemchr(w + from, static_cast<wchar_t>(c), n - from);
        return hit ? static_cast<std::size_t>(hit - w) : n;
    } else {
        while (from < n && p[from] != c)
            ++from;
        return from;
    }
}

template <class Unit>
bool LineSplitter<Unit>::next(const Unit* p, std::size_t from, std::size_t n, Break& b) {
    switch (mode_) {
    case 1:
        for (std::size_t at = from;; ++at) {
            at = find(p, at, n, kCr);
            if (at + 1 >= n)
                return false;
            if (p[at + 1] == kLf) {
                b = {at, 2, 1};
                return true;
            }
        }
    case 2:
        b = {find(p, from, n, kCr), 1, 2};
        return b.pos < n;
    case 3:
        b = {find(p, from, n, kLf), 1, 3};
        return b.pos < n;
    default:
        if (cr_ == kUnknown || cr_ < from)
            cr_ = find(p, from, n, kCr);
        if (lf_ == kUnknown || lf_ < from)
            lf_ = find(p, from, n, kLf);
        if (lf_ < cr_)
            b = {lf_, 1, 3};
        else if (cr_ + 1 < n && p[cr_ + 1] == kLf)
            b = {cr_, 2, 1};
        else
            b = {cr_, 1, 2};
        return b.pos < n;
    }
}

template <class Unit> bool LineSplitter<Unit>::feed(const Unit* p, std::size_t n) {
    std::size_t i = 0;
    if (n > 0 && p[0] == kLf) {
        if (mode_ == 0 && pendingCr_) {
            // The CR that ended the previous block and this LF are one break.
            out_.records().back().breakKind = 1;
            i = 1;
        } else if (mode_ == 1 && !carry_.empty() && carry_.back() == kCr) {
            carry_.pop_back();
            i = 1;
            if (!emit(p, 0, 1))
                return false;
        }
    }
    pendingCr_ = false;
    cr_ = lf_ = kUnknown;
    Break b;
    while (next(p, i, n, b)) {
        if (!emit(p + i, b.pos - i, b.kind))
            return false;
        i = b.pos + b.length;
        pendingCr_ = mode_ == 0 && b.kind == 2 && i == n;
    }
    carry_.append(p + i, n - i);
    return true;
}

template <class Unit> bool LineSplitter<Unit>::emit(const Unit* p, std::size_t n, int kind) {
    std::string_view text;
    if (carry_.empty()) {
        text = decoder_.decode(p, n);
    } else {
        carry_.append(p, n);
        text = decoder_.decode(carry_.data(), carry_.size());
    }
    out_.appendLine(text, kind);
    carry_.clear();
    ++lines_;
    return lastLine_ == 0 || lines_ < lastLine_;
}

} // namespace vel

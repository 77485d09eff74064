#pragma once
// The lines (or, in binary analysis, the bytes) of one input file.
//
// The records of a file are never reordered or unlinked while they are matched, so
// the list is a vector in file order: record i is the line with lineIndex i and
// lineNo i + 1, next(i) is i + 1 and prev(i) is i - 1, and the positions -1 and
// count() stand for the list head. Partners are indexes into the other file's list.
// Texts live in an arena owned by the list, NUL-terminated; a record keeps a pointer
// and a length. Binary analysis keeps its bytes in the list's ByteList instead, whose
// records are a third of the size of a line's.

#include "core/text/ByteList.h"
#include "core/text/TextSource.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vel {

struct LineRecord {
    const char* text = nullptr; // null when absent (an empty line, or freed)
    std::int32_t length = 0;    // bytes of text, without the NUL
    std::int32_t hash = 0;      // comparison hash, valid when hashReady
    std::int32_t partner = kNoLine;
    std::uint8_t hashReady = 0;
    std::uint8_t chosen = 0;
    std::uint8_t breakKind = 0; // 0 none, 1 CR LF, 2 CR, 3 LF
    std::uint8_t filtered = 0;  // a LineFiltered value: what the line filters made of it

    std::string_view view() const {
        return text ? std::string_view(text, length) : std::string_view();
    }
    bool absent() const { return text == nullptr; }
};
// What the line filters of a run made of a line.
enum LineFiltered : std::uint8_t {
    kFilterNone = 0,    // compared as it is
    kFilterIgnored = 1, // a line filter matched: compared as an empty line
    kFilterReduced = 2, // parts were removed: compared as what is left
};

static_assert(sizeof(LineRecord) <= 24, "two lists of these hold a large comparison");

// Append-only storage for line texts: large chunks, never moved, so the pointers the
// records and the result rows hold stay valid for the life of the list.
class TextArena {
public:
    TextArena() = default;
    TextArena(TextArena&&) noexcept;
    TextArena& operator=(TextArena&&) noexcept;
    ~TextArena();
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // Copies `n` bytes and a NUL; returns the copy.
    const char* store(const char* data, std::size_t n);
    std::size_t bytesReserved() const { return reserved_; }

private:
    struct Chunk {
        char* data;
        std::size_t size;
    };
    char* allocate(std::size_t size);
    void release();

    std::vector<Chunk> chunks_;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::size_t reserved_ = 0;
};

class LineList {
public:
    // Lines only; the bytes of binary analysis are counted by bytes().
    int count() const { return static_cast<int>(records_.size()); }
    bool empty() const { return records_.empty() && bytes_.empty(); }
    LineRecord& operator[](int i) { return records_[static_cast<std::size_t>(i)]; }
    const LineRecord& operator[](int i) const { return records_[static_cast<std::size_t>(i)]; }
    static int lineNo(int index) { return index + 1; }

    // next/prev of a line; kNoLine at the head.
    int next(int i) const { return i + 1 < count() ? i + 1 : kNoLine; }
    int prev(int i) const { return i > 0 ? i - 1 : kNoLine; }

    // Appends a text line; an empty text is stored as absent. Both appends throw
    // std::length_error when the text or the list would outgrow 32-bit lengths and
    // positions.
    void appendLine(const char* text, std::size_t n, int breakKind);
    void appendLine(std::string_view text, int breakKind) {
        appendLine(text.data(), text.size(), breakKind);
    }
    // Appends a line whose text stays where it is: it must be NUL-terminated after its
    // `n` bytes and outlive the list (the texts of a list compared again from memory).
    void appendShared(const char* text, std::size_t n, int breakKind);
    // Makes the text of a line absent (the lines before the row range start).
    // The text of line i as the comparison sees it: what the line filters left of it
    // (see setComparedText), else its own text.
    std::string_view comparedView(int i) const {
        const LineRecord& r = records_[static_cast<std::size_t>(i)];
        return r.filtered != kFilterNone ? compared_[static_cast<std::size_t>(i)] : r.view();
    }
    // Line i is compared as `text` (copied into the arena; empty for an ignored line).
    // Until restoreShownTexts the record itself holds that text, so that the matching
    // sees what is compared: an emptied line is absent, as an empty line is, and costs
    // the searches what one costs.
    void setComparedText(int i, std::string_view text, LineFiltered how);
    // Gives the filtered records their own texts back, for the rows; idempotent.
    void restoreShownTexts();
    void freeText(int i) {
        records_[static_cast<std::size_t>(i)].text = nullptr;
        records_[static_cast<std::size_t>(i)].length = 0;
    }
    // Room for n records without moving them; a large reserve that is never used costs
    // address space only.
    void reserve(std::size_t n);
    void clear();

    TextArena& arena() { return arena_; }
    std::vector<LineRecord>& records() { return records_; }
    const std::vector<LineRecord>& records() const { return records_; }
    // The bytes of binary analysis (no line records then).
    ByteList& bytes() { return bytes_; }
    const ByteList& bytes() const { return bytes_; }

    // Filled by the loader; cleared with the list.
    TextSource source;

private:
    void checkRoom(std::size_t textLength) const;

    std::vector<LineRecord> records_;
    // The reduced texts, by line; empty until a line is reduced.
    std::vector<std::string_view> compared_;
    // The own texts of the filtered lines while their records hold the compared ones.
    std::vector<std::string_view> shown_;
    TextArena arena_;
    ByteList bytes_;
};

} // namespace vel

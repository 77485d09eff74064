#include "gui/views/TabbedText.h"

#include "core/text/CodePage.h"

#include <algorithm>

namespace vel {
namespace {

constexpr std::size_t kMeasureStep = 16;

// Builds the pieces of one line; `e` is the pixel offset from the origin.
class TabbedWalk {
public:
    TabbedWalk(std::string_view text, const TabbedLayout& layout, const CodePage& cp,
               const MeasureText& measure)
        : text_(text), layout_(layout), cp_(cp), measure_(measure) {}

    std::vector<TextPiece> Run() {
        std::size_t pos = 0;
        const int tab = std::max(layout_.tabPixels, 1);
        while (layout_.originX + e_ <= layout_.rightLimit) {
            std::size_t end = text_.find('\t', pos);
            if (end == std::string_view::npos)
                end = text_.size();
            if (!Segment(pos, end) || end == text_.size())
                break;
            e_ = (e_ / tab + 1) * tab;
            pos = end + 1;
        }
        return std::move(pieces_);
    }

private:
    // Lays out text_[pos, end); false when the right limit was passed inside it.
    bool Segment(std::size_t pos, std::size_t end) {
        std::size_t start = pos;
        int startX = layout_.originX + e_;
        const char* base = text_.data();
        while (pos < end) {
            std::size_t next = pos;
            int chars = 0;
            while (next < end && next - pos < kMeasureStep) {
                next += static_cast<std::size_t>(cp_.charLength(base + next, base + end));
                ++chars;
            }
            next = std::min(next, end);
            const int w = std::max(measure_(text_.substr(pos, next - pos)), chars);
            e_ += w;
            pos = next;
            if (layout_.originX + e_ < 0) { // wholly left of the pane
                start = pos;
                startX = layout_.originX + e_;
            }
            if (layout_.originX + e_ > layout_.rightLimit) {
                Add(start, pos, startX);
                return false;
            }
        }
        Add(start, end, startX);
        return true;
    }

    void Add(std::size_t from, std::size_t to, int x) {
        if (to > from)
            pieces_.push_back(TextPiece{from, to - from, x});
    }

    std::string_view text_;
    const TabbedLayout& layout_;
    const CodePage& cp_;
    const MeasureText& measure_;
    int e_ = 0;
    std::vector<TextPiece> pieces_;
};

// The x of byte offset `pos`: inside a piece, where its character starts; in the room of
// tabs between two pieces, the end of the piece before (a span's start) or the start of
// the piece after (a span's end). Offsets before the first piece or after the last one
// clamp to their edges.
int OffsetX(std::string_view text, const std::vector<TextPiece>& pieces, std::size_t pos,
            bool spanEnd, const MeasureText& measure) {
    int previousEnd = pieces.front().x;
    for (const TextPiece& piece : pieces) {
        if (pos < piece.offset)
            return spanEnd ? piece.x : previousEnd;
        if (pos <= piece.offset + piece.length)
            return piece.x + measure(text.substr(piece.offset, pos - piece.offset));
        previousEnd = piece.x + measure(text.substr(piece.offset, piece.length));
    }
    return previousEnd;
}

} // namespace

std::vector<std::pair<int, int>> SpanExtents(std::string_view text,
                                             const std::vector<TextPiece>& pieces,
                                             const std::vector<ByteSpan>& spans,
                                             const MeasureText& measure) {
    std::vector<std::pair<int, int>> out;
    if (pieces.empty())
        return out;
    const std::size_t first = pieces.front().offset;
    const std::size_t last = pieces.back().offset + pieces.back().length;
    for (const ByteSpan& s : spans) {
        const std::size_t b = std::max(static_cast<std::size_t>(s.begin), first);
        const std::size_t e = std::min(static_cast<std::size_t>(s.end), last);
        if (b >= e)
            continue;
        const int x0 = OffsetX(text, pieces, b, false, measure);
        const int x1 = OffsetX(text, pieces, e, true, measure);
        if (x1 > x0)
            out.emplace_back(x0, x1);
    }
    return out;
}

std::vector<TextPiece> LayoutTabbedText(std::string_view text, const TabbedLayout& layout,
                                        const CodePage& codePage, const MeasureText& measure) {
    return TabbedWalk(text, layout, codePage, measure).Run();
}

} // namespace vel

#include "core/text/LineScan.h"

namespace vel {

std::string_view PieceUtf8(const LinePiece& piece, std::string& scratch) {
    static constexpr std::string_view kReplacement("\xEF\xBF\xBD");
    switch (piece.kind) {
    case LinePieceKind::Utf8Char:
        return piece.bytes;
    case LinePieceKind::Cp932Char: {
        // One character: it converts to one well-formed UTF-8 sequence (of two bytes or
        // more, since it is not ASCII), or it is a byte or a pair that does not decode.
        scratch = InternalCodePage().toUtf8(piece.bytes);
        const bool decoded =
            scratch.size() > 1 &&
            Utf8CodePage().charLength(scratch.data(), scratch.data() + scratch.size()) ==
                int(scratch.size());
        return decoded ? std::string_view(scratch) : kReplacement;
    }
    default:
        return kReplacement;
    }
}

} // namespace vel

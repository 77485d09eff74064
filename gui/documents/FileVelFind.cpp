// Find in a file comparison: the rows whose line on either side holds a text.

#include "core/engine/RowSource.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/framework/QtText.h"

#include <string_view>

namespace vel {
namespace {

bool LineHolds(std::string_view line, std::string_view what, const QString& needle,
               bool matchCase) {
    // A match of the characters is a match of their bytes in the internal code page,
    // so the byte search rules lines out cheaply; it cannot confirm one, as a match
    // could begin on the second byte of a double-byte character.
    if (matchCase && line.find(what) == std::string_view::npos)
        return false;
    return ToQt(line).contains(needle, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

} // namespace

int CFileVelDoc::FindRow(const std::string& what, bool matchCase, int from, bool forward) const {
    const RowSource rows = Rows();
    const int count = rows.count();
    if (what.empty() || count <= 0)
        return -1;
    const QString needle = ToQt(what);
    int row = ((from % count) + count) % count;
    RowText text;
    for (int k = 0; k < count; ++k) {
        for (Side side : kBothSides) {
            const ResultRow r = rows.row(side, row, text);
            if (r.text && r.length > 0 &&
                LineHolds(std::string_view(r.text, static_cast<std::size_t>(r.length)), what,
                          needle, matchCase))
                return row;
        }
        row = forward ? (row + 1 == count ? 0 : row + 1) : (row == 0 ? count - 1 : row - 1);
    }
    return -1;
}

} // namespace vel

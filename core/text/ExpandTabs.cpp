#include "core/text/ExpandTabs.h"

#include "core/text/TextColumns.h"

namespace vel {

void ExpandTabsInto(std::string_view text, int tabWidth, char fill, std::string& out) {
    out.clear();
    std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) {
        out.assign(text.data(), text.size());
        return;
    }
    if (tabWidth < 1)
        tabWidth = 1;
    int column = 0;
    std::size_t start = 0;
    while (tab != std::string_view::npos) {
        std::string_view piece = text.substr(start, tab - start);
        out.append(piece.data(), piece.size());
        column += TextColumns(piece);
        int pad = tabWidth - column % tabWidth;
        out.append(static_cast<std::size_t>(pad), fill);
        column += pad;
        start = tab + 1;
        tab = text.find('\t', start);
    }
    out.append(text.data() + start, text.size() - start);
}

std::string ExpandTabs(std::string_view text, int tabWidth, char fill) {
    std::string out;
    ExpandTabsInto(text, tabWidth, fill, out);
    return out;
}

} // namespace vel

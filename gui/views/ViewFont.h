#pragma once
// The font of the file panes and the overview strip (the settings' Font section) and
// its cell: CharWidth = width of "00000" / 5, LineHeight = height + external leading.
// Built when first needed and again whenever the Font settings change.

#include <QFont>

namespace vel {

struct VelSettings;

struct ViewFontObject {
    QFont font;
    int charWidth = 0;
    int lineHeight = 0;
};

// The font for the current Font settings (rebuilt when they changed).
const ViewFontObject& GetViewFont(const VelSettings& settings);

} // namespace vel

#pragma once
// The font of the file panes and the overview strip (the settings' Font section) and
// its cell: CharWidth = width of "00000" / 5, LineHeight = height + external leading.
// Built when first needed and again whenever the Font settings change.

#include "core/settings/Settings.h"

#include <QFont>

namespace vel {

// Held by the settings record (VelSettings::ViewFontObject), so that accepting new font
// values in the options drops it and every pane then builds the new one.
struct ViewFontObject : FontObject {
    QFont font;
    int charWidth = 0;
    int lineHeight = 0;
    FontSettings builtFor;
};

// The face and size the panes use for the Font settings: the stored ones when the face
// is installed, else (a face of another system, "FixedSys", or none stored) the
// desktop's fixed-width font at its own size. The style is the stored one.
FontSettings UsedViewFont(const FontSettings& stored);

// The font for the current Font settings: the record's, built when it has none or
// when the Font values changed since.
const ViewFontObject& GetViewFont(const VelSettings& settings);

} // namespace vel

#include "gui/views/ViewFont.h"

#include "core/settings/Settings.h"
#include "gui/framework/QtText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace vel {
namespace {

QFont MakeFont(const FontSettings& f) {
    QFont font(ToQt(f.Name));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (f.Size > 0)
        font.setPointSize(f.Size);
    const int weight = f.Style & 0x7FFF;
    if (weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic((f.Style & 0x8000) != 0);
    // A stored face that is not fixed-pitch still gets a monospace family: the panes
    // lay text out on a grid of character cells.
    if (!QFontInfo(font).fixedPitch())
        font.setFamilies(QStringList{QStringLiteral("monospace")});
    return font;
}

} // namespace

FontSettings UsedViewFont(const FontSettings& stored) {
    if (!stored.Name.empty() && QFontDatabase::hasFamily(ToQt(stored.Name)))
        return stored;
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    FontSettings used = stored;
    // The family it resolves to: the desktop may name an alias ("Monospace").
    used.Name = FromQt(QFontInfo(desktop).family());
    const int points =
        desktop.pointSize() > 0 ? desktop.pointSize() : QFontInfo(desktop).pointSize();
    used.Size = points > 0 ? points : stored.Size;
    return used;
}

const ViewFontObject& GetViewFont(const VelSettings& settings) {
    auto* held = dynamic_cast<ViewFontObject*>(settings.ViewFontObject.get());
    if (held && held->builtFor == settings.Font)
        return *held;
    auto made = std::make_shared<ViewFontObject>();
    made->font = MakeFont(UsedViewFont(settings.Font));
    const QFontMetrics fm(made->font);
    made->charWidth = fm.horizontalAdvance(QStringLiteral("00000")) / 5;
    made->lineHeight = fm.height() + std::max(fm.leading(), 0);
    made->builtFor = settings.Font;
    settings.ViewFontObject = made;
    return *made;
}

} // namespace vel

#pragma once
// The font group of pages "Design" and "Print Out/Save": the face name and size of a
// font section, "Ref..." (the font dialog) and "Initialize Font".

#include "core/settings/Settings.h"

#include <QGroupBox>

#include <functional>

class QLabel;

namespace vel {

class CFontGroup : public QGroupBox {
    Q_OBJECT
public:
    // `values` is the page's font; `defaults` what "Initialize Font" sets.
    CFontGroup(const char* title, FontSettings& values, FontSettings defaults, QWidget* parent);

    // Shows the face and size in the face name and size texts, as used (see SetUsedFont), and a
    // sample in that font.
    void ShowValues();
    // How the windows resolve the values to the font they use (a face this system lacks
    // falls back): the group and the font dialog show what is used. None: the values.
    void SetUsedFont(std::function<FontSettings(const FontSettings&)> used) {
        used_ = std::move(used);
    }
    void OnChooseFont();
    void OnInitializeFont();

    // The font dialog (a test may answer instead): preset with the font, true with the
    // chosen one.
    std::function<bool(QFont& font)> chooseFont;

private:
    FontSettings Used() const { return used_ ? used_(values_) : values_; }

    FontSettings& values_;
    const FontSettings defaults_;
    std::function<FontSettings(const FontSettings&)> used_;
    QLabel* name_;
    QLabel* size_;
    QLabel* sample_;
};

// The font of a font section as the font dialog shows it: face, point size, weight
// (0 is the normal weight), italic from bit 15; CharSet has no counterpart.
QFont DialogFontFor(const FontSettings& values);
// A chosen font back into the section: face, point size, weight plus 0x8000 when
// italic. CharSet stays as it is.
void TakeDialogFont(const QFont& font, FontSettings& values);
// The system font dialog, monospaced families listed first, without effects.
bool ChooseFontMonospacedFirst(QWidget* owner, QFont& font);

} // namespace vel

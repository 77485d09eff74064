#pragma once
// The program's texts in the user's language: the Japanese translation embedded in the
// binary is installed when the locale asks for Japanese.

class QLocale;

namespace vel {

// True when a translation was installed.
bool InstallTranslation(const QLocale& locale);
// Back to the English texts.
void RemoveTranslation();

} // namespace vel

#pragma once
// The program's texts in the user's language: the Japanese translation embedded in the
// binary is installed when the locale asks for Japanese.

class QLocale;

namespace vel {

// The locale whose language the user interface speaks: LC_ALL, LC_MESSAGES or LANG,
// the first one set ("C" and "POSIX" mean English), else the system's.
QLocale UserInterfaceLocale();
// True when a translation was installed (Qt's own dialogs follow as far as the
// distribution's Qt translations hold them).
bool InstallTranslation(const QLocale& locale);
// Back to the English texts.
void RemoveTranslation();

} // namespace vel

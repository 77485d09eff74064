#pragma once
// The boundary between the internal code page (every text inside Vel) and QString
// (every text a widget shows or returns). Conversion happens here and nowhere else.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace vel {

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);
// The same for file names, which Qt holds as the file system's bytes decoded as UTF-8
// (QFile::encodeName): they go through the file-system conversion of NameFromSystem /
// NameToSystem, so that a name the internal code page cannot hold still opens.
QString PathToQt(std::string_view path);
std::string PathFromQt(const QString& path);
// A translatable text of the program (English source, the user's language shown).
QString VelTr(const char* sourceText);

// While a translation is in force (see gui/res/Translation.h), every source text that
// VelTr finds in none of its files is kept here, so that a test can list the texts a
// user would still see in English.
void SetTranslationInForce(bool inForce);
std::vector<std::string> UntranslatedTexts();

} // namespace vel

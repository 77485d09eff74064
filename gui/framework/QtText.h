#pragma once
// The boundary between the internal code page (every text inside Vel) and QString
// (every text a widget shows or returns). Conversion happens here and nowhere else.

#include <QString>

#include <string>
#include <string_view>

namespace vel {

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);
// A translatable text of the program (English source, the user's language shown).
QString VelTr(const char* sourceText);

} // namespace vel

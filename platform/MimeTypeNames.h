#pragma once
// Type names of files for the folder listing, from the shared MIME database: the
// comment of the MIME type that the name's extension matches, in the user's language.

#include <string>

namespace vel {

// The type name for a bare file name in the internal code page, "" when no type
// matches. The file is never opened. Safe to call from the comparison worker.
std::string MimeTypeNameFor(const std::string& fileName);

// Installs MimeTypeNameFor as the folder listing's type-name lookup.
void InstallMimeTypeNames();

} // namespace vel

#pragma once
// Helpers of the report tests: golden files and parsing a report with libxml2.

#include "support/ScopedCodePage.h"
#include "support/TempFiles.h"

#include <string>
#include <vector>

namespace vel::test {

// A new empty folder for one report test.
inline std::string MakeTempDir() {
    return MakeTempDir("report");
}
inline int CountEntries(const std::string& dir) {
    return static_cast<int>(EntryNames(dir).size());
}

// Compares `actual` byte for byte with tests/golden/<name>. With VEL_WRITE_GOLDEN=1 in
// the environment the golden file is written instead (review it before committing).
void ExpectGolden(const std::string& name, const std::string& actual);

// What a real XML parser makes of a report file.
struct ParsedReport {
    bool wellFormed = false;
    std::string error;
    std::string encoding;   // as declared
    std::string rootName;   // local name
    std::string rootPrefix; // prefix of the root element
    std::string rootNamespace;
    bool everyElementInNamespace = false;
    int linedataCount = 0;
    std::string firstPath;  // text of file1 / folder1, in UTF-8
    std::string secondPath; // text of file2 / folder2, in UTF-8
    // The text of every element named `tag`, in document order, in UTF-8, with the
    // line break that begins it removed.
    std::vector<std::string> texts(const std::string& tag) const;
    std::string file;
};
ParsedReport ParseReport(const std::string& path);

} // namespace vel::test

#pragma once
// Helpers of the engine tests: line lists made in memory, a job input that serves
// them in place of files, and a compact picture of whole row arrays.

#include "JobRecorders.h"
#include "core/engine/FileCompareJob.h"
#include "core/engine/FileComparison.h"
#include "core/engine/RowSource.h"
#include "core/settings/Settings.h"

#include <map>
#include <string>
#include <vector>

namespace vel::enginetest {

// Lines, each ended by LF (breakKind 3) except where the text names its break:
// a trailing "\r\n" gives 1, a trailing "\r" gives 2.
LineList MakeList(const std::vector<std::string>& lines);

// The binary records of `bytes` with the hash of match size index `binSize`.
LineList MakeBytes(const std::string& bytes, int binSize);

// The settings of an empty store.
VelSettings EngineDefaults();

// Files kept in memory: text files as lines, binary files as bytes. Paths not in the
// map cannot be opened.
struct MemoryFiles {
    std::map<std::string, std::vector<std::string>> text;
    std::map<std::string, std::string> bytes;
    CompareJobIo io();
};

// Rows as "<left status> <left lineNo> <left text> | <right ...>", absent text "~".
std::vector<std::string> RowPicture(const FileComparison& doc);
// Row i of a side as the views read it, and its text ("" for none).
ResultRow RowOf(const FileComparison& doc, vel::Side side, int i);
std::string RowTextOf(const FileComparison& doc, vel::Side side, int i);

// A source-like file with many repeated lines, and a copy with a change, insertion or
// deletion every few lines and one block moved far away; the same for the same seed.
struct GeneratedPair {
    std::vector<std::string> a, b;
};
GeneratedPair Generate(int lines, unsigned seed);

// Runs the job on two in-memory texts under `job`; returns its end.
JobEnd CompareTexts(FileComparison& doc, const VelSettings& s, const std::vector<std::string>& a,
                    const std::vector<std::string>& b, const JobContext& job = JobContext());

} // namespace vel::enginetest

#pragma once
// The text and XML reports of a finished file comparison. The writers read plain
// values only: the document fills a FileReportInput with its paths, its result's
// rows, the line filters it ran under and the settings the
// reports use.

#include "core/engine/CompareOptions.h"
#include "core/engine/RowSource.h"

#include <atomic>
#include <string>
#include <vector>

namespace vel {

class ReportOutput;

// A line filter as every report names it: "Line Filter 2" and its stored form
// ("part:0x[0-9a-f]+") in the internal code page.
struct ReportedLineFilter {
    std::string label;
    std::string text;
};

// The line filters a comparison ran under, in their order: none when it ran without
// them, and none for a binary comparison, which compares bytes and filters nothing.
std::vector<ReportedLineFilter> ReportedLineFilters(const CompareOptions& options);
// "Line Filter 2 : part:0x[0-9a-f]+", its controls shown as pictures: the line of the
// text report and of the first printed page.
std::string LineFilterLine(const ReportedLineFilter& filter);

struct FileReportInput {
    PerSide<std::string> paths;
    RowSource rows; // the result's rows, row-aligned
    int tabCount = 4;     // TabCount
    int lineNumWidth = 5; // LineNumWidth
    // Set: the changed characters of changed rows are marked, under these options (the
    // comparison's own); null: rows are marked whole. The text and XML reports ignore it.
    const CompareOptions* markOptions = nullptr;
    // ReportedLineFilters of the comparison's options, named under the paths.
    std::vector<ReportedLineFilter> lineFilters;
    // Set by an abort request: the report stops and no file is left (may be null).
    const std::atomic<bool>* cancel = nullptr;
};

// Write the report to `out` (which must be open) and commit it. False when a write
// failed or the report was cancelled.
bool WriteResultsText(const FileReportInput& in, int rowChars, bool onlyDiff, ReportOutput& out);
bool WriteResultsXml(const FileReportInput& in, bool onlyDiff, ReportOutput& out);

// Create or replace the report file at `path`. False when it cannot be created or
// written; the file at `path` is then as it was before. rowChars is the text width
// (FileSaveChars); the XML report does not use it.
bool SaveResultsText(const FileReportInput& in, const std::string& path, int rowChars,
                     bool onlyDiff);
bool SaveResultsXml(const FileReportInput& in, const std::string& path, int rowChars,
                    bool onlyDiff);

} // namespace vel

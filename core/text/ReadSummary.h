#pragma once
// What one side of a file comparison was read as: the character set the read mode came
// to, its byte-order mark, the line ends found, and whether bytes were left that the
// read could not decode (a Shift-JIS file read as UTF-8, say). The status bar and the
// headless run name these, and point to <Auto> when bytes did not decode.

#include "core/text/LineList.h"

#include <functional>
#include <string>

namespace vel {

struct ReadSummary {
    int mode = -1; // TextSource::mode: 0 SJIS, 1 EUC, 2 JIS, 3 UTF-16, 4 UTF-8; -1 not text
    bool bigEndian = false;
    bool bom = false;
    bool crlf = false, cr = false, lf = false; // the line ends that occur
    bool undecodable = false; // a line holds bytes the internal code page cannot read
    // The first block holds a NUL byte: the file looks binary, and another read mode
    // would not decode it either.
    bool looksBinary = false;
};

// Reads the list's source and walks its lines once (ASCII runs eight bytes at a step).
ReadSummary SummariseRead(const LineList& list);

// "UTF-8, LF", "Shift-JIS, CR LF, BOM", "UTF-8, LF, undecodable bytes: read with <Auto>"
// ("undecodable bytes" alone when the side was read with <Auto> already: `readAuto`, or
// looks binary);
// "" for a side not read as text. `tr` translates each fixed piece (the identity for
// the terminal).
std::string DescribeRead(const ReadSummary& s, bool readAuto,
                         const std::function<std::string(const char*)>& tr);

// Both sides in one line: "[1] UTF-8, LF  [2] Shift-JIS, CR LF"; "" when neither was
// read as text.
std::string DescribeReads(const ReadSummary& s1, bool readAuto1, const ReadSummary& s2,
                          bool readAuto2, const std::function<std::string(const char*)>& tr);

// Where the remedy for a side that looks binary is found: the window's options, or the
// setting on the command line.
enum class BinaryRemedy { Options, CommandLine };

// The sides that look binary while read as text, with Binary Analysis as the remedy:
// "[1] [2] looks binary (NUL bytes): compare it with Binary Analysis (...)", or with
// "--set Option/BinMode=1" on the command line; "" for none. Takes the lists, not their
// summaries, as it reads no line.
std::string DescribeBinaryLook(const LineList& list1, const LineList& list2, BinaryRemedy remedy,
                               const std::function<std::string(const char*)>& tr);

} // namespace vel

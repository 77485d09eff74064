#pragma once
// The message shown when a compare key matches no kind of comparison: a path that does
// not exist, or a file paired with a folder.

#include <string>

namespace vel {

// The framework's failed-to-open prompt.
extern const char* const kFailedToOpenDocument;

// "%s\n\n%s\n\n%s": the key, the prompt, then an "Invalidate Path! : path" line for
// each path of the key that does not exist (nothing when the key does not split).
std::string OpenFailureText(const std::string& key, const std::string& prompt);

// Why a path cannot be compared, in the words of the system ("No such file or
// directory", "Permission denied" when `reading` and it cannot be opened for reading),
// or what kind of special file it is ("is a FIFO", "is a socket", "is a device"); ""
// for a usable file or folder.
std::string PathProblem(const std::string& path, bool reading);
// A "[1] PATH: problem" line for each path that has a PathProblem, "[2]" for the second,
// joined by line breaks (no break after the last); "" when neither has one. Control
// characters of the paths are shown as pictures.
std::string SideProblemLines(const std::string& path1, const std::string& path2, bool reading);
// True for an existing regular file (links followed): the files a comparison can read.
bool IsComparableFile(const std::string& path);

// Why a key's two paths make no comparison, one line per reason with its side and in
// the words of the system: "[1] PATH: No such file or directory", "[2] PATH: is a
// FIFO", or "PATH1 is a file, PATH2 a folder". Control characters of the paths are
// shown as pictures. For the failed-to-open message.
std::string OpenFailureReasons(const std::string& path1, const std::string& path2);

// "%s\n  or\n%s\n\n%s\n" with the two paths and the prompt: the message of a
// comparison that could not open or read one of its inputs.
std::string CompareFailureText(const std::string& path1, const std::string& path2);

} // namespace vel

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

// Why a key's two paths make no comparison, one line per reason and in the words of
// the system: "PATH: No such file or directory", "PATH: neither a regular file nor a
// folder", or "PATH1 is a file, PATH2 a folder". Control characters of the paths are
// shown as pictures. For the detail of the failed-to-open message.
std::string OpenFailureReasons(const std::string& path1, const std::string& path2);

// "%s\n  or\n%s\n\n%s\n" with the two paths and the prompt: the message of a
// comparison that could not open or read one of its inputs.
std::string CompareFailureText(const std::string& path1, const std::string& path2);

} // namespace vel

#pragma once
// The editor's command line from the EditorPath setting. The setting is split into
// arguments first, the way a POSIX shell splits words (blanks separate; single quotes,
// double quotes and backslashes quote), but no shell ever runs it. Then the
// placeholders are replaced inside each argument, so a file name can never add or
// change arguments:
//   %P / %p      the item to edit; followed by 1 or 2: the first or second compared
//                path (the digit is consumed)
//   %L / %l      the line number, or 0 for none (-1)
//   % + anything else, and a % at the very end, stay as they are.

#include <string>
#include <vector>

namespace vel {

struct EditorCommand {
    std::vector<std::string> arguments; // arguments[0] is the program
    std::string error;                  // set when the setting cannot be split
};

// Splits `text` into words; false (and `error` set) on an unterminated quote.
bool SplitCommandLine(const std::string& text, std::vector<std::string>& words, std::string& error);
// The placeholders of one argument replaced.
std::string ExpandEditorPlaceholders(const std::string& argument, const std::string& path,
                                     const std::string& path1, const std::string& path2, int line);
EditorCommand BuildEditorCommand(const std::string& editorPath, const std::string& path,
                                 const std::string& path1, const std::string& path2, int line);
// The command as one line for the failure message: words joined by blanks, a word
// with blanks or quotes in single quotes.
std::string CommandLineText(const std::vector<std::string>& arguments);

} // namespace vel

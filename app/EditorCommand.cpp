#include "app/EditorCommand.h"

#include "core/text/CodePage.h"

namespace vel {

bool SplitCommandLine(const std::string& text, std::vector<std::string>& words,
                      std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            std::size_t end = text.find('\'', i + 1);
            if (end == std::string::npos) {
                error = "unterminated single quote";
                return false;
            }
            word.append(text, i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                // Inside double quotes a backslash quotes only these.
                if (text[j] == '\\' && j + 1 < text.size() &&
                    std::string("\"\\$`").find(text[j + 1]) != std::string::npos)
                    ++j;
                word.push_back(text[j]);
            }
            if (j >= text.size()) {
                error = "unterminated double quote";
                return false;
            }
            i = j;
        } else if (c == '\\' && i + 1 < text.size()) {
            word.push_back(text[++i]);
        } else {
            word.push_back(c);
        }
    }
    if (inWord)
        words.push_back(word);
    return true;
}

std::string ExpandEditorPlaceholders(const std::string& argument, const std::string& path,
                                     const std::string& path1, const std::string& path2, int line) {
    const CodePage& cp = InternalCodePage();
    const char* p = argument.data();
    const char* end = p + argument.size();
    std::string out;
    while (p < end) {
        if (*p != '%' || p + 1 >= end) {
            const int n = cp.charLength(p, end);
            out.append(p, static_cast<std::size_t>(n));
            p += n;
            continue;
        }
        const char kind = p[1];
        if (kind == 'P' || kind == 'p') {
            p += 2;
            if (p < end && *p == '1') {
                out += path1;
                ++p;
            } else if (p < end && *p == '2') {
                out += path2;
                ++p;
            } else {
                out += path;
            }
        } else if (kind == 'L' || kind == 'l') {
            out += std::to_string(line == -1 ? 0 : line);
            p += 2;
        } else {
            out.push_back('%');
            ++p;
        }
    }
    return out;
}

EditorCommand BuildEditorCommand(const std::string& editorPath, const std::string& path,
                                 const std::string& path1, const std::string& path2, int line) {
    EditorCommand command;
    std::vector<std::string> words;
    if (!SplitCommandLine(editorPath, words, command.error))
        return command;
    if (words.empty()) {
        command.error = "no editor command";
        return command;
    }
    for (const std::string& word : words)
        command.arguments.push_back(ExpandEditorPlaceholders(word, path, path1, path2, line));
    return command;
}

std::string CommandLineText(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& a : arguments) {
        if (!line.empty())
            line += ' ';
        const bool quote = a.empty() || a.find_first_of(" \t'\"") != std::string::npos;
        line += quote ? "'" + a + "'" : a;
    }
    return line;
}

} // namespace vel

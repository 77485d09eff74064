#include "app/CommandLine.h"

#include <cstring>

namespace vel {

namespace {

bool TakeValue(const std::string& arg, const char* name, std::string& value) {
    std::size_t n = std::strlen(name);
    if (arg.compare(0, n, name) != 0)
        return false;
    value = arg.substr(n);
    return true;
}

bool SplitOverride(const std::string& text, CommandLine& cl) {
    std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || text.find('/') > eq) {
        cl.error = "--set needs SECTION/NAME=VALUE, not \"" + text + "\"";
        return false;
    }
    cl.overrides.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    return true;
}

// A count of lines: decimal digits only, at most kMaxContext.
bool TakeContext(const std::string& value, CommandLine& cl) {
    constexpr long kMaxContext = 1000000;
    const bool digits = !value.empty() && value.size() <= 7 &&
                        value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stol(value) > kMaxContext) {
        cl.error = "--context takes a number of lines from 0 to 1000000, not \"" + value + "\"";
        return false;
    }
    cl.context = static_cast<int>(std::stol(value));
    return true;
}

// One option; false when it is malformed. Unknown options are noted in `unknown`.
bool TakeOption(const std::string& arg, int& i, int argc, char** argv, CommandLine& cl,
                std::string& unknown, bool& headless) {
    std::string value;
    if (arg == "--help") {
        cl.action = CommandLine::Action::Help;
    } else if (arg == "--version") {
        if (cl.action != CommandLine::Action::Help)
            cl.action = CommandLine::Action::Version;
    } else if (TakeValue(arg, "--report=", value)) {
        headless = true;
        if (value == "text") {
            cl.report = ReportKind::Text;
        } else if (value == "xml") {
            cl.report = ReportKind::Xml;
        } else if (value == "pdf") {
            cl.report = ReportKind::Pdf;
        } else if (value == "html") {
            cl.report = ReportKind::Html;
        } else if (value == "patch") {
            cl.report = ReportKind::Patch;
        } else {
            cl.error = "--report takes text, xml, html, patch or pdf, not \"" + value + "\"";
            return false;
        }
    } else if (TakeValue(arg, "--context=", value)) {
        return TakeContext(value, cl);
    } else if (TakeValue(arg, "--output=", value)) {
        cl.hasOutput = true;
        cl.output = value;
        if (value.empty()) {
            cl.error = "--output needs a file name";
            return false;
        }
    } else if (TakeValue(arg, "--codepage=", value)) {
        cl.codepage = value;
        if (value.empty()) {
            cl.error = "--codepage needs utf-8 or 932";
            return false;
        }
    } else if (TakeValue(arg, "--filter=", value) || TakeValue(arg, "--filter-part=", value)) {
        const bool part = arg.compare(0, 14, "--filter-part=") == 0;
        if (value.empty()) {
            cl.error = std::string(part ? "--filter-part" : "--filter") + " needs an expression";
            return false;
        }
        cl.filters.push_back({part ? LineFilterKind::Part : LineFilterKind::Line, value});
    } else if (arg == "--recursive") {
        cl.recursive = true;
    } else if (TakeValue(arg, "--set=", value)) {
        return SplitOverride(value, cl);
    } else if (arg == "--set") {
        if (i + 1 >= argc) {
            cl.error = "--set needs SECTION/NAME=VALUE";
            return false;
        }
        return SplitOverride(argv[++i], cl);
    } else if (unknown.empty()) {
        unknown = arg;
    }
    return true;
}

// The options that shape a report and that the windows would silently pass over.
std::string WindowOptionError(const CommandLine& cl) {
    const char* name = cl.hasOutput            ? "--output"
                       : cl.context >= 0       ? "--context"
                       : cl.recursive          ? "--recursive"
                       : !cl.filters.empty()   ? "--filter"
                       : !cl.overrides.empty() ? "--set"
                                               : nullptr;
    if (!name)
        return std::string();
    return std::string(name) + " is for a report and needs --report (see --help)";
}

} // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    std::string unknown;
    bool headless = false;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.compare(0, 2, "--") == 0) {
            if (!TakeOption(arg, i, argc, argv, cl, unknown, headless)) {
                cl.action = CommandLine::Action::Error;
                return cl;
            }
        } else {
            cl.paths.push_back(arg);
        }
    }
    if (cl.action == CommandLine::Action::Help || cl.action == CommandLine::Action::Version)
        return cl;
    if (!headless) {
        cl.unknown = unknown;
        cl.windowError = WindowOptionError(cl);
        return cl;
    }
    cl.action = CommandLine::Action::Error;
    if (!unknown.empty())
        cl.error = "unknown option " + unknown + " (see --help)";
    else if (cl.paths.size() != 2)
        cl.error = "--report needs exactly two paths (see --help)";
    else if (cl.report == ReportKind::Pdf && !cl.hasOutput)
        cl.error = "--report=pdf needs --output=FILE";
    else if (cl.paths[0].empty() || cl.paths[1].empty())
        cl.error = std::string("path ") + (cl.paths[0].empty() ? "1" : "2") +
                   " is empty: --report needs two paths of files or folders";
    else
        cl.action = CommandLine::Action::Headless;
    return cl;
}

const char* CommandLineHelp() {
    return "Usage: vel [PATH1 PATH2]\n"
           "       vel --report=text|xml|html|patch [--recursive] [--output=FILE]\n"
           "           [--context=N] [--set SECTION/NAME=VALUE ...]\n"
           "           [--filter=REGEX ...] [--filter-part=REGEX ...]\n"
           "           [--codepage=utf-8|932] [--] PATH1 PATH2\n"
           "       vel --report=pdf --output=FILE [--recursive] [--set SECTION/NAME=VALUE ...]\n"
           "           [--codepage=utf-8|932] [--] PATH1 PATH2\n"
           "\n"
           "Compares two files or two folders. Without --report the comparison opens in a\n"
           "window. With --report the comparison runs without a display and its report is\n"
           "written to FILE (standard output without --output).\n"
           "\n"
           "  --report=text|xml   write the text or the XML report\n"
           "  --report=html       write one self-contained HTML page that shows the\n"
           "                      comparison as the window does\n"
           "  --report=patch      write a unified diff that patch -p0 or git apply turns\n"
           "                      the first file into the second with (on folders: every\n"
           "                      level, for patch -p1 inside a copy of the first)\n"
           "  --context=N         unchanged lines around each change in the patch, and in\n"
           "                      the HTML page under Option/OnlyDiff (default 3)\n"
           "  --report=pdf        write the pages that Print prints, as a PDF on A4 at\n"
           "                      600 dpi (needs --output)\n"
           "  --recursive         for two folders, compare and list every level below them:\n"
           "                      each row is named by its path below the compared folder\n"
           "  --output=FILE       write the report to FILE, replacing it when complete\n"
           "  --set S/N=V         use value V for setting N of section S for this run only\n"
           "                      (for example --set Option/AnalyzeType=1); repeatable\n"
           "  --filter=REGEX      ignore the lines that REGEX (PCRE2 syntax) matches: they\n"
           "                      compare as empty lines; repeatable\n"
           "  --filter-part=REGEX remove what REGEX matches from each line before the lines\n"
           "                      are compared; repeatable. Either replaces the stored\n"
           "                      Option/LineFilters and turns the filters on, for this run\n"
           "  --codepage=CP       internal code page: utf-8 or 932 (default: the locale's)\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "  --                  end of options\n"
           "\n"
           "Exit status: 0 no difference, 1 differences found, 2 trouble.\n";
}

} // namespace vel

#pragma once
// The command line of vel. Without --report it names the two paths of a comparison for
// the windows; with --report=text|xml|html|patch|pdf it runs one comparison without a display and
// writes its report.

#include "core/text/LineFilters.h"

#include <string>
#include <utility>
#include <vector>

namespace vel {

enum class ReportKind { Text, Xml, Pdf, Html, Patch };

struct CommandLine {
    enum class Action { Gui, Headless, Help, Version, Error };
    Action action = Action::Gui;
    std::string error; // Action::Error: what is wrong, for standard error

    ReportKind report = ReportKind::Text;
    // --context=N: unchanged rows shown around each change by the patch and by the HTML
    // page under OnlyDiff; -1 when not given (three).
    int context = -1;
    bool hasOutput = false;
    std::string output; // --output=FILE; standard output without it
    // --set SECTION/NAME=VALUE, in the order given.
    std::vector<std::pair<std::string, std::string>> overrides;
    // --filter=REGEX and --filter-part=REGEX in the order given, the expressions as given
    // (in the internal code page until the run converts them).
    std::vector<LineFilter> filters;
    std::string codepage;           // --codepage= value, may be empty
    bool recursive = false;         // --recursive: folder reports list every level
    std::vector<std::string> paths; // arguments that are not options
    // Action::Gui: the first option that is neither vel's nor known here. The windows
    // judge it once Qt has taken its own options (-style, --platform ...) out.
    std::string unknown;
    // Action::Gui: why the options given need --report ("" when they do not).
    std::string windowError;
};

// Options begin with "--"; "--" ends them. Unknown options are errors in the headless
// mode at once; for the windows they are noted in `unknown`.
CommandLine ParseCommandLine(int argc, char** argv);

// The --help text.
const char* CommandLineHelp();

} // namespace vel

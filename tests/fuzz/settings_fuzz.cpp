// The settings overrides and the stored values on arbitrary text: every key keeps its
// range whatever it is given, an override outside the range is refused, and a
// comparison and its reports under the resulting settings end without a fault and
// within a small, known size.
#include "core/engine/FileCompareJob.h"
#include "core/output/FileReport.h"
#include "core/output/ReportOutput.h"
#include "core/settings/ProfileStore.h"
#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"
#include "core/text/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vel;

namespace {

// Lines "SECTION/NAME=VALUE"; the first byte of the input picks the use.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    return out;
}

void CheckRanges(const VelSettings& s) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k)
        if (k->ranged() && !k->inRange(k->intValue(s)))
            std::abort();
    if (s.ExtFilterList.size() > static_cast<std::size_t>(kMaxExtFilterLists) ||
        s.ReadBlockBytes <= 0)
        std::abort();
}

// A small comparison under the settings, with its two reports written to /dev/null.
void Compare(const VelSettings& s) {
    CompareJobIo io;
    io.setLineBreakMode = [](int) {};
    io.load = [](const std::string& path, int mode, bool binary, std::uint64_t& size, int lastLine,
                 LineList& out, const JobContext&) {
        out.clear();
        const char* lines[] = {"a", "b\tc", "", "d", "a", "b\tc", "x", "d"};
        const int first = path == "1" ? 0 : 4;
        out.bytes().setMatchSize(mode);
        for (int i = first; i < first + 4 && (lastLine == 0 || i - first < lastLine); ++i) {
            if (binary)
                out.bytes().append(static_cast<unsigned char>(lines[i][0]));
            else
                out.appendLine(lines[i], 3);
        }
        size = static_cast<std::uint64_t>(binary ? out.bytes().count() : out.count());
        return LoadOutcome::Ok;
    };
    io.sameContents = [](const std::string&, const std::string&, int, MessageSink*) { return 0; };
    FileComparison doc;
    if (RunFileCompareJob(doc, s, "1", "2", JobContext(), io) != JobEnd::Finished)
        return;
    FileReportInput in;
    in.paths = {{"1", "2"}};
    in.rows = RowSource(doc.result);
    in.tabCount = s.TabCount;
    in.lineNumWidth = s.LineNumWidth;
    for (bool xml : {false, true}) {
        ReportOutput out;
        if (!out.openFile("/dev/null"))
            return;
        xml ? WriteResultsXml(in, s.OnlyDiff != 0, out)
            : WriteResultsText(in, s.FileSaveChars, s.OnlyDiff != 0, out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    VelSettings s;
    if (data[0] & 2) {
        // As the store holds them.
        MemoryProfileStore store;
        for (auto& kv : Pairs(text)) {
            const std::size_t slash = kv.first.find('/');
            if (slash != std::string::npos)
                store.values[{kv.first.substr(0, slash), kv.first.substr(slash + 1)}] = kv.second;
        }
        LoadSettings(store, s);
    } else {
        // As --set overrides.
        s = DefaultSettings();
        for (auto& kv : Pairs(text)) {
            const SettingKey* k = nullptr;
            const std::size_t slash = kv.first.find('/');
            if (slash != std::string::npos)
                k = FindSettingKey(kv.first.substr(0, slash), kv.first.substr(slash + 1));
            int v = 0;
            const bool accepted = ApplySettingOverride(s, kv.first, kv.second);
            if (accepted && k && k->ranged() && ParseProfileInt(kv.second, v) && !k->inRange(v))
                std::abort(); // an override outside the range was taken
        }
        if (!CheckSettingRanges(s))
            return 0; // the command line refuses such a run
    }
    CheckRanges(s);
    Compare(s);
    return 0;
}

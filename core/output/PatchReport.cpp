#include "core/output/PatchReport.h"

#include "core/engine/FileComparison.h"
#include "core/output/PatchLines.h"
#include "core/output/ReportOutput.h"
#include "core/paths/SystemNames.h"
#include "core/settings/Settings.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace vel {

namespace {

bool NeedsQuotes(const std::string& name) {
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\')
            return true;
    return false;
}

// The C quoting that GNU diff and git write and that both tools read back.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03o", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string TimeText(const struct timespec& t) {
    struct tm local;
    const time_t seconds = t.tv_sec;
    localtime_r(&seconds, &local);
    char date[64], zone[16];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[96];
    std::snprintf(text, sizeof text, "%s.%09ld %s", date, static_cast<long>(t.tv_nsec), zone);
    return text;
}

void AppendNumbers(const char* sign, std::int64_t from, std::int64_t count, std::string& out) {
    // A range of no lines is named by the line before it; a count of one is left out.
    out += sign;
    out += std::to_string(count == 0 ? from : from + 1);
    if (count != 1) {
        out += ',';
        out += std::to_string(count);
    }
}

class HunkWriter {
public:
    HunkWriter(const PatchLines& a, const PatchLines& b, std::string& text)
        : a_(a), b_(b), text_(text) {}

    void header(const PatchRange& r) {
        text_ += "@@ ";
        AppendNumbers("-", r.a0, r.a1 - r.a0, text_);
        text_ += ' ';
        AppendNumbers("+", r.b0, r.b1 - r.b0, text_);
        text_ += " @@\n";
    }
    void lines(char sign, const PatchLines& side, std::int64_t from, std::int64_t to) {
        for (std::int64_t i = from; i < to; ++i) {
            const std::string_view line = side.line(i);
            text_ += sign;
            text_.append(line.data(), line.size());
            if (line.empty() || line.back() != '\n')
                text_ += "\n\\ No newline at end of file\n";
        }
    }
    const PatchLines& a() const { return a_; }
    const PatchLines& b() const { return b_; }

private:
    const PatchLines& a_;
    const PatchLines& b_;
    std::string& text_;
};

// The hunk of changes [first, last] and its context.
void WriteHunk(const std::vector<PatchRange>& changes, std::size_t first, std::size_t last,
               std::int64_t context, HunkWriter& w) {
    const PatchRange& f = changes[first];
    const PatchRange& l = changes[last];
    const std::int64_t before = std::min(context, f.a0);
    const std::int64_t after = std::min(context, w.a().count() - l.a1);
    w.header({f.a0 - before, l.a1 + after, f.b0 - before, l.b1 + after});
    w.lines(' ', w.a(), f.a0 - before, f.a0);
    for (std::size_t k = first; k <= last; ++k) {
        const PatchRange& c = changes[k];
        w.lines('-', w.a(), c.a0, c.a1);
        w.lines('+', w.b(), c.b0, c.b1);
        const std::int64_t to = k < last ? changes[k + 1].a0 : c.a1 + after;
        w.lines(' ', w.a(), c.a1, to);
    }
}

} // namespace

std::string PatchBlocker(const VelSettings& s) {
    if (s.BinMode != 0)
        return "Option/BinMode (binary analysis)";
    if (s.IgnoreLargeLetter != 0)
        return "Option/IgnoreLargeLetter (ignore case)";
    if (s.IdentifyTabSpace != 0)
        return "Option/IdentifyTabSpace (tabs and spaces alike)";
    if (s.IgnoreComment != 0)
        return "Option/IgnoreComment (comments ignored)";
    if (!LineFiltersInForce(s).empty())
        return "Option/UseLineFilters (line filters)";
    if (s.AreaStart != 0 || s.AreaEnd != 0)
        return s.AreaStart != 0 ? "Option/AreaStart (a column range)"
                                : "Option/AreaEnd (a column range)";
    const struct {
        int value;
        const char* text;
    } rowRange[] = {{s.LineStart1, "Option/LineStart1 (a row range)"},
                    {s.LineEnd1, "Option/LineEnd1 (a row range)"},
                    {s.LineStart2, "Option/LineStart2 (a row range)"},
                    {s.LineEnd2, "Option/LineEnd2 (a row range)"}};
    for (const auto& r : rowRange)
        if (r.value != 0)
            return r.text;
    return {};
}

std::string PatchLabel(const std::string& path, bool exists) {
    const std::string name = NameToSystem(path);
    struct stat st;
    std::string label = NeedsQuotes(name) ? Quoted(name) : name;
    if (!exists)
        return label + "\t1970-01-01 00:00:00.000000000 +0000";
    if (::stat(name.c_str(), &st) == 0)
        label += "\t" + TimeText(st.st_mtim);
    return label;
}

bool WriteFilePatch(const FilePatchInput& in, ReportOutput& out) {
    static const RawLines kNone;
    const RawLines& raw1 = in.files[Side::Left] ? *in.files[Side::Left] : kNone;
    const RawLines& raw2 = in.files[Side::Right] ? *in.files[Side::Right] : kNone;
    const PatchLines a(raw1.bytes), b(raw2.bytes);
    const std::vector<PatchRange> changes = PatchChanges(
        a, b, EqualSpans(raw1, raw2, in.rows[Side::Left], in.rows[Side::Right], in.rowCount));
    if (changes.empty())
        return false;
    const std::int64_t context = std::max(0, in.context);
    std::string text = "--- " + in.labels[Side::Left] + "\n+++ " + in.labels[Side::Right] + "\n";
    HunkWriter w(a, b, text);
    std::size_t first = 0;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const bool joins =
            k + 1 < changes.size() && changes[k + 1].a0 - changes[k].a1 <= 2 * context;
        if (joins)
            continue;
        WriteHunk(changes, first, k, context, w);
        first = k + 1;
        if (text.size() >= (1 << 16)) {
            out.writeRaw(text);
            text.clear();
        }
    }
    out.writeRaw(text);
    return true;
}

std::string WriteComparisonPatch(const FileComparison& doc, const VelSettings& s, int context,
                                 const std::string& name1, const std::string& name2,
                                 ReportOutput& out, bool& changed) {
    PerSide<RawLines> raw;
    const PerSide<int> returnModes{{s.ReturnModeL, s.ReturnModeR}};
    for (Side side : kBothSides) {
        const std::string& path = doc.paths[side];
        const LineList& list = doc.lists[side];
        const RawOutcome outcome = ReadRawFile(path, list.source, returnModes[side], raw[side]);
        if (outcome == RawOutcome::CannotRead)
            return "cannot read " + path + " again for the patch";
        if (outcome == RawOutcome::Changed || raw[side].count() != list.count())
            return path + " has changed since it was compared; no patch was written";
    }
    FilePatchInput in;
    in.labels = {{PatchLabel(name1), PatchLabel(name2)}};
    for (Side side : kBothSides) {
        in.files[side] = &raw[side];
        in.rows[side] = doc.result.rows[side].data();
    }
    in.rowCount = doc.rowCount();
    in.context = context;
    changed = WriteFilePatch(in, out);
    return {};
}

} // namespace vel

#include "core/merge/SideSave.h"

#include "core/io/ContentHash.h"
#include "core/io/SafeFile.h"
#include "core/paths/SystemNames.h"
#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/Encoding.h"
#include "core/text/FileLoader.h"
#include "core/text/HexDigits.h"
#include "core/text/LineEncoder.h"

#include <cerrno>
#include <sys/stat.h>

namespace vel {

namespace {

Charset CharsetOf(const TextSource& s) {
    Charset c;
    c.mode = s.mode >= 0 ? s.mode : InternalCodePage().nativeReadMode();
    c.bigEndian = s.bigEndian;
    return c;
}

// True when line `l` can be copied from its file's bytes into a side written in `cs`.
bool FromFile(const MergeSides& m, const MergeLine& l, Side side, Charset cs,
              const PerSide<const LineList*>& raw) {
    const LineList* file = raw[l.homeSide()];
    return file && l.origin >= 0 && l.origin < file->count() &&
           l.generation == m.generation(l.homeSide()) &&
           (l.homeSide() == side || CharsetOf(m.source(l.homeSide())) == cs);
}

// The last bytes of a UTF-16 or UTF-32 file that end inside a unit are read as a unit
// filled with zero bytes: how many of them, 0 for a file of whole units.
std::size_t PaddingOf(const TextSource& src) {
    const std::size_t unit = src.mode == kReadUnicode ? 2 : src.mode == kReadUtf32 ? 4 : 1;
    const std::size_t rest = (src.size - src.prefix.size()) % unit;
    return rest ? unit - rest : 0;
}

// Written back where it was, such a unit loses its zero bytes again.
std::size_t PaddedBytes(const MergeSides& m, Side side, const MergeLine& l, const LineList& file,
                        int breakKind) {
    const TextSource& src = m.source(side);
    const bool last = l.homeSide() == side && l.origin == file.count() - 1 &&
                      breakKind == file[l.origin].breakKind;
    return last ? PaddingOf(src) : 0;
}

SaveResult Outcome(SaveOutcome o, int error = 0) {
    SaveResult r;
    r.outcome = o;
    r.error = error;
    return r;
}

} // namespace

std::string DescribeCharacter(const std::string& ch) {
    const CodePage& cp = InternalCodePage();
    const std::uint32_t none = 0xffffffff;
    std::uint32_t code = none;
    if (cp.id() == CodePageId::Utf8) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(ch.data());
        const int n = ch.empty() ? 0 : cp.charLength(ch.data(), ch.data() + ch.size());
        if (n == 1 && p[0] < 0x80)
            code = p[0];
        else if (n > 1 && static_cast<std::size_t>(n) == ch.size()) {
            code = p[0] & (0x7f >> n);
            for (int i = 1; i < n; ++i)
                code = (code << 6) | (p[i] & 0x3f);
        } else if (ch.size() == 3 && p[0] == 0xed) { // a lone surrogate
            code = ((p[0] & 0x0f) << 12) | ((p[1] & 0x3f) << 6) | (p[2] & 0x3f);
        }
    } else if (!ch.empty()) {
        const unsigned c = ch.size() == 2 ? (static_cast<unsigned char>(ch[0]) << 8) |
                                                static_cast<unsigned char>(ch[1])
                                          : static_cast<unsigned char>(ch[0]);
        const std::uint32_t u = Cp932CodePoint(c);
        code = u || c == 0 ? u : none;
    }
    std::string out;
    if (code != none) {
        out = "U+";
        AppendHex(code, 4, out);
        return out;
    }
    for (unsigned char c : ch) {
        out += out.empty() ? "0x" : " 0x";
        AppendHexByte(c, out);
    }
    return out;
}

bool BuildSideBytes(const MergeSides& m, Side side, const PerSide<const LineList*>& raw,
                    std::string& out, SaveResult& fault) {
    const Charset cs = CharsetOf(m.source(side));
    out = m.source(side).prefix;
    const std::vector<MergeLine>& lines = m.lines(side);
    const int n = static_cast<int>(lines.size());
    for (int k = 0; k < n; ++k) {
        const MergeLine& l = lines[static_cast<std::size_t>(k)];
        const int brk = m.breakForSave(side, k);
        const bool fromFile = FromFile(m, l, side, cs, raw);
        // A mark kept in the first line's text stays at the file's start, and comes
        // there only where the file had one.
        std::string_view text = fromFile ? (*raw[l.homeSide()])[l.origin].view() : l.view();
        if (k == 0 && cs.mode == 4 && m.source(side).prefix.empty()) {
            const bool marked = text.substr(0, 3) == kUtf8Mark;
            if (m.markInText(side) && !marked)
                out.append(kUtf8Mark);
            else if (!m.markInText(side) && marked)
                text.remove_prefix(3);
        }
        if (fromFile) {
            out.append(text);
        } else {
            EncodeFault f;
            if (!EncodeLine(text, cs, out, &f)) {
                fault.outcome = SaveOutcome::Unencodable;
                fault.line = k + 1;
                fault.character = std::string(text.substr(f.offset, f.length));
                fault.charset = CharsetName(cs);
                return false;
            }
        }
        AppendBreak(brk, cs, out);
        if (fromFile && k == n - 1)
            out.resize(out.size() - PaddedBytes(m, side, l, *raw[l.homeSide()], brk));
    }
    return true;
}

SaveResult SaveSide(MergeSides& m, Side side, const MergeFiles& files, const std::string& target,
                    bool overwriteChanged) {
    const bool own = target == files.paths[side];
    struct stat st;
    if (::stat(NameToSystem(target).c_str(), &st) != 0) {
        if (own)
            return Outcome(errno == ENOENT ? SaveOutcome::Missing : SaveOutcome::Failed, errno);
    } else if (!S_ISREG(st.st_mode)) {
        return Outcome(SaveOutcome::IsFolder, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    // Each side's file as it is now, kept only while it is the one read.
    PerSide<LineList> lists;
    PerSide<const LineList*> raw{{nullptr, nullptr}};
    auto readRaw = [&](Side h) {
        if (ReadRawLines(files.paths[h], m.source(h), files.returnModes[h], lists[h]) ==
                LoadOutcome::Ok &&
            lists[h].source.sameFile(m.source(h)) && lists[h].count() == m.fileLineCount(h))
            raw[h] = &lists[h];
    };
    readRaw(side);
    if (own && !raw[side] && !overwriteChanged)
        return Outcome(SaveOutcome::ChangedOnDisk);
    const Charset cs = CharsetOf(m.source(side));
    for (const MergeLine& l : m.lines(side))
        if (l.homeSide() != side && l.generation == m.generation(l.homeSide()) &&
            CharsetOf(m.source(l.homeSide())) == cs) {
            readRaw(l.homeSide());
            break;
        }
    std::string bytes;
    SaveResult result;
    if (!BuildSideBytes(m, side, raw, bytes, result))
        return result;
    lists = {};
    const WriteResult w = WriteFileSafely(target, bytes);
    switch (w.outcome) {
    case WriteOutcome::Written:
        break;
    case WriteOutcome::IsFolder:
        return Outcome(SaveOutcome::IsFolder, w.error);
    case WriteOutcome::ReadOnly:
        return Outcome(SaveOutcome::ReadOnly, w.error);
    case WriteOutcome::Failed:
        return Outcome(SaveOutcome::Failed, w.error);
    }
    TextSource written = m.source(side);
    written.size = bytes.size();
    written.writeNanos = w.writeNanos;
    ContentHash hash;
    hash.add(bytes.data(), bytes.size());
    written.contentHash = hash.value();
    written.whole = true;
    m.markSaved(side, written);
    result.outcome = SaveOutcome::Saved;
    result.charset = CharsetName(cs);
    return result;
}

} // namespace vel

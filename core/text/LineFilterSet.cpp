#include "core/text/LineFilterSet.h"

#include "core/text/CodePage.h"
#include "core/text/HexDigits.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <new>

namespace vel {
namespace {

// The JIT's own stack: the default 32 KiB runs out on ordinary expressions over long
// lines; past the maximum the match ends as too complex, like the step limit.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 8 * 1024 * 1024;
// The depth (interpreter) and heap the engine may use for one match.
constexpr std::uint32_t kDepthLimit = 100'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;

enum class Found { Match, None, Limit };

std::string EngineMessage(int code) {
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n < 0 ? "error " + std::to_string(code)
                 : std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// Byte offsets at which a character of the internal code page starts, for the bytewise
// (CP932) matching; `starts[n]` is the end of the text.
void MarkCharStarts(std::string_view text, std::vector<char>& starts) {
    starts.assign(text.size() + 1, 1);
    const CodePage& cp = InternalCodePage();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const int n = cp.charLength(p, end);
        for (int k = 1; k < n; ++k)
            starts[static_cast<std::size_t>(p - text.data()) + k] = 0;
        p += n;
    }
}

bool HasHighBytes(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Appends to `out` the bytes of the original line behind [from, to) of a text made of
// the `pieces` in order; `at`/`index` walk the pieces and only move forward.
void MapBack(const std::vector<ByteSpan>& pieces, std::size_t from, std::size_t to,
             std::size_t& index, std::size_t& at, std::vector<ByteSpan>& out) {
    while (from < to && index < pieces.size()) {
        const ByteSpan& p = pieces[index];
        const std::size_t length = static_cast<std::size_t>(p.end - p.begin);
        if (from >= at + length) {
            at += length;
            ++index;
            continue;
        }
        const std::size_t begin = from - at;
        const std::size_t end = to - at < length ? to - at : length;
        out.push_back({p.begin + static_cast<int>(begin), p.begin + static_cast<int>(end)});
        from = at + end;
    }
}

void AppendHexBytes(std::string_view bytes, std::string& out) {
    for (char c : bytes) {
        out += "\\x";
        AppendHexByte(static_cast<unsigned char>(c), out);
    }
}

// The expression for bytewise matching under a multibyte code page other than UTF-8:
// each non-ASCII character converted and written as an escaped group of its bytes, so
// that a trail byte never reads as a metacharacter (the second byte of many CP932
// characters is a backslash) and a quantifier takes the whole character. A class cannot
// hold a character of more than one byte there: that is refused with its offset in
// `badOffset`.
bool BytewisePattern(std::string_view utf8, const CodePage& cp, std::string& out,
                     std::size_t& badOffset) {
    out.clear();
    bool inClass = false, quoted = false;
    const CodePage& u8 = Utf8CodePage();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n =
            static_cast<std::size_t>(u8.charLength(utf8.data() + i, utf8.data() + utf8.size()));
        const char c = utf8[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (inClass) {
                badOffset = i;
                return false;
            }
            const std::string bytes = cp.fromUtf8(utf8.substr(i, n));
            out += quoted ? "\\E(?:" : "(?:";
            AppendHexBytes(bytes, out);
            out += quoted ? ")\\Q" : ")";
            i += n;
            continue;
        }
        out += c;
        ++i;
        if (quoted) {
            if (c == '\\' && i < utf8.size() && utf8[i] == 'E') {
                out += 'E';
                ++i;
                quoted = false;
            }
        } else if (c == '\\' && i < utf8.size()) {
            // An escaped character is taken with its backslash; \Q starts a quotation.
            if (static_cast<unsigned char>(utf8[i]) < 0x80) {
                quoted = utf8[i] == 'Q';
                out += utf8[i++];
            }
        } else if (c == '[' && !inClass) {
            inClass = true;
            // A ] first in a class (after an optional ^) is a member.
            if (i < utf8.size() && utf8[i] == '^')
                out += utf8[i++];
            if (i < utf8.size() && utf8[i] == ']')
                out += utf8[i++];
        } else if (c == '[' && inClass && i < utf8.size() && utf8[i] == ':') {
            const std::size_t close = utf8.find(":]", i);
            if (close != std::string_view::npos) {
                out.append(utf8.data() + i, close + 2 - i);
                i = close + 2;
            }
        } else if (c == ']' && inClass) {
            inClass = false;
        }
    }
    return true;
}

} // namespace

struct LineFilterSet::Compiled {
    LineFilterKind kind = LineFilterKind::Line;
    pcre2_code* code = nullptr;
};

struct LineFilterSet::Scratch::Impl {
    pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_jit_stack* stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
    std::vector<char> starts; // bytewise matching: the character starts of the text
    bool startsValid = false;
    std::string next;
    std::vector<ByteSpan> keptNext;
    std::vector<std::size_t> cuts; // the removed parts of one filter, [begin, end) pairs

    Impl() {
        pcre2_set_match_limit(context, kLineFilterMatchLimit);
        pcre2_set_depth_limit(context, kDepthLimit);
        pcre2_set_heap_limit(context, kHeapLimitKiB);
        if (stack)
            pcre2_jit_stack_assign(context, nullptr, stack);
    }
    ~Impl() {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
    }
    bool ready() const { return data && context; }
};

LineFilterSet::Scratch::Scratch() : impl_(std::make_unique<Impl>()) {
    if (!impl_->ready())
        throw std::bad_alloc();
}
LineFilterSet::Scratch::~Scratch() = default;

LineFilterSet::~LineFilterSet() {
    for (Compiled& c : compiled_)
        pcre2_code_free(c.code);
}

std::shared_ptr<const LineFilterSet> LineFilterSet::Compile(const std::vector<LineFilter>& filters,
                                                            std::optional<LineFilterError>& error) {
    error.reset();
    std::shared_ptr<LineFilterSet> set(new LineFilterSet());
    set->filters_ = filters;
    const CodePage& cp = InternalCodePage();
    set->bytewise_ = cp.id() != CodePageId::Utf8;
    // UTF-8 lines may hold bytes kept from a file that did not decode: they match
    // nothing, instead of making the whole line fail.
    const std::uint32_t options = set->bytewise_ ? 0 : PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const std::string& utf8 = filters[i].pattern;
        const std::size_t lineBreak = utf8.find_first_of("\r\n");
        if (lineBreak != std::string::npos) {
            error = LineFilterError{i, lineBreak, "a line break cannot be part of an expression"};
            return nullptr;
        }
        int code = 0;
        PCRE2_SIZE offset = 0;
        // Checked as written first, so that an error's offset is one in the UTF-8 text.
        pcre2_code* checked =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(),
                          set->bytewise_ ? PCRE2_UTF : options, &code, &offset, nullptr);
        if (!checked) {
            error = LineFilterError{i, offset, EngineMessage(code)};
            return nullptr;
        }
        Compiled c;
        c.kind = filters[i].kind;
        if (!set->bytewise_) {
            c.code = checked;
        } else {
            pcre2_code_free(checked);
            std::string pattern;
            std::size_t bad = 0;
            if (!BytewisePattern(utf8, cp, pattern, bad)) {
                error = LineFilterError{
                    i, bad, "a class cannot hold a double-byte character under this code page"};
                return nullptr;
            }
            c.code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   options, &code, &offset, nullptr);
            if (!c.code) {
                error = LineFilterError{i, 0, EngineMessage(code)};
                return nullptr;
            }
        }
        // Without the JIT (not built for this machine) the interpreter matches alike.
        pcre2_jit_compile(c.code, PCRE2_JIT_COMPLETE);
        set->compiled_.push_back(c);
    }
    return set;
}

namespace {

// The first match of `code` in `text` at or after `start` that begins and ends on a
// character boundary.
Found FindMatch(const pcre2_code* code, std::string_view text, std::size_t start, bool bytewise,
                LineFilterSet::Scratch::Impl& s, std::size_t& begin, std::size_t& end) {
    while (start <= text.size()) {
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   start, 0, s.data, s.context);
        if (rc == PCRE2_ERROR_NOMATCH)
            return Found::None;
        // Every other failure is a limit: steps, depth, heap or the JIT's stack.
        if (rc < 0)
            return Found::Limit;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(s.data);
        begin = ov[0];
        end = ov[1] < ov[0] ? ov[0] : ov[1];
        if (!bytewise)
            return Found::Match;
        if (!s.startsValid) {
            MarkCharStarts(text, s.starts);
            s.startsValid = true;
        }
        if (s.starts[begin] && s.starts[end])
            return Found::Match;
        start = begin + 1;
    }
    return Found::None;
}

} // namespace

std::vector<ByteSpan> SpansInLine(const std::vector<ByteSpan>& kept,
                                  const std::vector<ByteSpan>& spans) {
    std::vector<ByteSpan> out;
    std::size_t piece = 0, at = 0;
    for (const ByteSpan& s : spans)
        MapBack(kept, static_cast<std::size_t>(s.begin), static_cast<std::size_t>(s.end), piece, at,
                out);
    return out;
}

void LineFilterSet::apply(std::string_view line, Scratch& scratch, FilteredLine& out,
                          bool wantKept) const {
    Scratch::Impl& s = scratch.impl();
    out.verdict = FilterVerdict::Kept;
    out.changed = false;
    out.text.clear();
    out.kept.clear();
    out.filter = 0;
    // Without a byte of 0x80 or more every byte starts a character.
    const bool checkStarts = bytewise_ && HasHighBytes(line);
    std::size_t begin = 0, end = 0;
    s.startsValid = false;
    for (std::size_t i = 0; i < compiled_.size(); ++i) {
        if (compiled_[i].kind != LineFilterKind::Line)
            continue;
        const Found f = FindMatch(compiled_[i].code, line, 0, checkStarts, s, begin, end);
        if (f == Found::None)
            continue;
        out.verdict = f == Found::Match ? FilterVerdict::Ignored : FilterVerdict::TooComplex;
        out.filter = i;
        return;
    }
    if (wantKept && !line.empty())
        out.kept.push_back({0, static_cast<int>(line.size())});
    std::string_view text = line;
    const CodePage& cp = InternalCodePage();
    for (std::size_t i = 0; i < compiled_.size(); ++i) {
        if (compiled_[i].kind != LineFilterKind::Part)
            continue;
        s.cuts.clear();
        s.startsValid = false;
        for (std::size_t start = 0; start <= text.size();) {
            const Found f = FindMatch(compiled_[i].code, text, start, checkStarts, s, begin, end);
            if (f == Found::Limit) {
                out.verdict = FilterVerdict::TooComplex;
                out.filter = i;
                return;
            }
            if (f == Found::None)
                break;
            if (end > begin) {
                s.cuts.push_back(begin);
                s.cuts.push_back(end);
                start = end;
            } else if (begin < text.size()) {
                // An empty match removes nothing; the next try starts a character on.
                start = begin + static_cast<std::size_t>(
                                    cp.charLength(text.data() + begin, text.data() + text.size()));
            } else {
                break;
            }
        }
        if (s.cuts.empty())
            continue;
        s.next.clear();
        s.keptNext.clear();
        std::size_t from = 0, piece = 0, at = 0;
        s.cuts.push_back(text.size());
        s.cuts.push_back(text.size());
        for (std::size_t k = 0; k < s.cuts.size(); k += 2) {
            s.next.append(text.data() + from, s.cuts[k] - from);
            if (wantKept)
                MapBack(out.kept, from, s.cuts[k], piece, at, s.keptNext);
            from = s.cuts[k + 1];
        }
        out.text.swap(s.next);
        out.kept.swap(s.keptNext);
        out.changed = true;
        text = out.text;
    }
}

} // namespace vel

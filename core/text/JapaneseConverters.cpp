// The EUC-JP and ISO-2022-JP decoders into Shift-JIS. Both work on one line and start
// it in their initial state. A byte that cannot be decoded is copied unchanged (never
// dropped), so that two different lines do not become equal.

#include "core/text/Encoding.h"

namespace vel {

namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kSo = 0x0e;
constexpr unsigned char kSi = 0x0f;
constexpr unsigned char kSs2 = 0x8e;

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}
inline bool IsJisByte(unsigned char c) {
    return c >= 0x21 && c <= 0x7e;
}
inline bool IsEucByte(unsigned char c) {
    return c >= 0xa1 && c <= 0xfe;
}

void PutPair(unsigned char j1, unsigned char j2, std::string& out) {
    unsigned char s[2];
    JisPairToSjis(j1, j2, s);
    out.push_back(static_cast<char>(s[0]));
    out.push_back(static_cast<char>(s[1]));
}

// The last byte c of an escape sequence whose introducer was `intro`: a designation of
// JIS X 0208 or of ASCII / JIS X 0201 Roman switches the two-byte mode; any other
// sequence is kept in the output as it came.
void EndEscape(unsigned char intro, unsigned char c, bool& twoByte, std::string& out) {
    if (intro == '$' && (c == 'B' || c == '@')) {
        twoByte = true;
    } else if (intro == '(' && (c == 'B' || c == 'J')) {
        twoByte = false;
    } else {
        out.push_back(static_cast<char>(kEsc));
        out.push_back(static_cast<char>(intro));
        out.push_back(static_cast<char>(c));
    }
}

} // namespace

void JisPairToSjis(unsigned char j1, unsigned char j2, unsigned char out[2]) {
    // The standard mapping of the 94 x 94 grid: two JIS rows share one Shift-JIS lead
    // byte; the odd row takes the cells 0x40..0x9e (skipping 0x7f), the even row
    // 0x9f..0xfc.
    int s2 = j2 + ((j1 & 1) ? 0x1f : 0x7d);
    if (s2 >= 0x7f)
        ++s2;
    int s1 = (j1 - 0x21) / 2 + 0x81;
    if (s1 > 0x9f)
        s1 += 0x40;
    out[0] = static_cast<unsigned char>(s1);
    out[1] = static_cast<unsigned char>(s2);
}

void EucToSjis(std::string_view src, std::string& out) {
    out.clear();
    out.reserve(src.size());
    enum { kPlain, kLead, kKana } state = kPlain;
    unsigned char first = 0;
    for (char ch : src) {
        unsigned char c = U(ch);
        if (state == kLead) {
            state = kPlain;
            if (IsEucByte(c)) {
                PutPair(static_cast<unsigned char>(first - 0x80),
                        static_cast<unsigned char>(c - 0x80), out);
                continue;
            }
            // Not a second byte: the lead stays as it is and c starts afresh.
            out.push_back(static_cast<char>(first));
        } else if (state == kKana) {
            state = kPlain;
            if (c < 0xa0 || c > 0xdf)
                out.push_back(static_cast<char>(kSs2));
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c == kSs2) {
            state = kKana;
        } else if (c >= 0xa1 && c <= 0xfc) {
            first = c;
            state = kLead;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (state == kLead)
        out.push_back(static_cast<char>(first));
    else if (state == kKana)
        out.push_back(static_cast<char>(kSs2));
}

void JisToSjis(std::string_view src, std::string& out) {
    out.clear();
    out.reserve(src.size());
    enum { kNormal, kAfterEsc, kAfterIntro } esc = kNormal;
    bool twoByte = false;
    int pending = -1; // first byte of a pair
    unsigned char intro = 0;
    auto flushPending = [&] {
        if (pending >= 0)
            out.push_back(static_cast<char>(pending));
        pending = -1;
    };
    for (std::size_t i = 0; i < src.size(); ++i) {
        unsigned char c = U(src[i]);
        if (esc == kAfterEsc) {
            if (c == '$' || c == '(') {
                intro = c;
                esc = kAfterIntro;
            } else {
                out.push_back(static_cast<char>(kEsc));
                out.push_back(static_cast<char>(c));
                esc = kNormal;
            }
        } else if (esc == kAfterIntro) {
            esc = kNormal;
            EndEscape(intro, c, twoByte, out);
        } else if (c == kSo) {
            // Half-width katakana as 7-bit bytes up to SI; the SI itself goes. A pair
            // is never split by SO or an escape, so a lone first byte stays as it is.
            flushPending();
            for (++i; i < src.size() && U(src[i]) != kSi; ++i)
                out.push_back(static_cast<char>(U(src[i]) | 0x80));
        } else if (c == kEsc) {
            flushPending();
            esc = kAfterEsc;
        } else if (twoByte && IsJisByte(c)) {
            if (pending < 0) {
                pending = c;
            } else {
                PutPair(static_cast<unsigned char>(pending), c, out);
                pending = -1;
            }
        } else {
            // In two-byte mode a byte outside the grid cannot be part of a pair.
            flushPending();
            out.push_back(static_cast<char>(c));
        }
    }
    flushPending();
    if (esc != kNormal)
        out.push_back(static_cast<char>(kEsc));
    if (esc == kAfterIntro)
        out.push_back(static_cast<char>(intro));
}

} // namespace vel

#include "text/IconvConverter.h"

#include <cerrno>

namespace vel {

IconvConverter::IconvConverter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
    if (valid())
        iconv_close(cd_);
}

void IconvConverter::convert(std::string_view in, std::string& out) {
    out.clear();
    if (in.empty())
        return;
    if (!valid()) {
        out.assign(in.data(), in.size());
        return;
    }
    // Three bytes per input byte hold every conversion between CP932 and UTF-8 (a
    // half-width katakana byte becomes three), so the loop below rarely grows it.
    out.resize(in.size() * 3 + 16);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = &out[0];
    size_t dstLeft = out.size();
    auto grow = [&] {
        size_t used = out.size() - dstLeft;
        out.resize(out.size() * 2);
        dst = &out[used];
        dstLeft = out.size() - used;
    };
    while (srcLeft > 0) {
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            grow();
            continue;
        }
        // EILSEQ, or EINVAL for a sequence cut at the end: keep the byte as it is.
        if (dstLeft == 0)
            grow();
        *dst++ = *src++;
        --dstLeft;
        --srcLeft;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    // Stateful targets end with a return to the initial state.
    while (iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1) &&
           errno == E2BIG)
        grow();
    out.resize(out.size() - dstLeft);
}

std::string ConvertKeepingBytes(const char* from, const char* to, std::string_view in) {
    IconvConverter converter(from, to);
    std::string out;
    converter.convert(in, out);
    return out;
}

} // namespace vel

#pragma once
// Test inputs in the encodings of real files, made with iconv (an implementation apart
// from Vel's own decoders and encoders).

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace vel::test {

// Converts with iconv and fails the test on anything it cannot convert: inputs of the
// tests must be exact.
inline std::string Iconv(const char* from, const char* to, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no conversion " << from << " -> " << to;
        return {};
    }
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = &out[0];
    size_t dstLeft = out.size();
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) ||
        iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1))
        ADD_FAILURE() << "cannot convert to " << to << ": " << in;
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

// UTF-8 text in the encodings the tests use most, without a byte-order mark.
inline std::string Sjis(const std::string& utf8) {
    return Iconv("UTF-8", "CP932", utf8);
}
inline std::string Utf16Le(const std::string& utf8) {
    return Iconv("UTF-8", "UTF-16LE", utf8);
}
inline std::string Utf16Be(const std::string& utf8) {
    return Iconv("UTF-8", "UTF-16BE", utf8);
}

} // namespace vel::test

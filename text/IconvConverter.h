#pragma once
// iconv with the one policy every conversion of Vel follows: a byte that does not
// decode, or a character the target cannot hold, is copied unchanged, so that no two
// different texts become equal and nothing is dropped.

#include <iconv.h>
#include <string>
#include <string_view>

namespace vel {

class IconvConverter {
public:
    IconvConverter(const char* from, const char* to);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // False when the C library knows no such conversion; convert() then copies.
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Replaces `out` with the conversion of `in`. Each call starts in the initial
    // shift state; `out` keeps its capacity, so a converter reused line after line
    // allocates only while lines grow.
    void convert(std::string_view in, std::string& out);

private:
    iconv_t cd_;
};

// One-off conversion with the same policy.
std::string ConvertKeepingBytes(const char* from, const char* to, std::string_view in);

} // namespace vel

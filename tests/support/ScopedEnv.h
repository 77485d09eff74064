#pragma once
// Environment variables set or cleared for one test, the old values put back after it.

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vel::test {

// Sets or clears environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto& v : vars) {
            const char* old = std::getenv(v.first);
            saved_.push_back({v.first, old ? old : "", old != nullptr});
            if (v.second)
                setenv(v.first, v.second, 1);
            else
                unsetenv(v.first);
        }
    }
    ~ScopedEnv() {
        for (auto& s : saved_)
            if (s.had)
                setenv(s.name.c_str(), s.value.c_str(), 1);
            else
                unsetenv(s.name.c_str());
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

} // namespace vel::test

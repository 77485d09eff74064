#include "text/CodePage.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string codepage;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strncmp(argv[i], "--codepage=", 11) == 0)
            codepage = argv[i] + 11;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Vel Version 1.40");
            return 0;
        }
    }
    std::string error;
    vel::SetInternalCodePage(vel::ChooseCodePage(codepage, &error));
    if (!error.empty()) {
        std::fprintf(stderr, "vel: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

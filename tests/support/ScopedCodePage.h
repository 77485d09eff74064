#pragma once

#include "core/text/CodePage.h"

namespace vel::test {

// Sets the internal code page for one test and restores the one before.
class ScopedCodePage {
public:
    explicit ScopedCodePage(CodePageId id) : previous_(InternalCodePage().id()) {
        SetInternalCodePage(id);
    }
    ~ScopedCodePage() { SetInternalCodePage(previous_); }

private:
    CodePageId previous_;
};

} // namespace vel::test

#pragma once
// The headless mode: one comparison with the user's settings (and the --set
// overrides), run on a worker thread as the windows run it, its report written to a
// file or standard output. Needs no display and writes nothing to the settings store.

namespace vel {

struct CommandLine;
class ProfileStore;

enum HeadlessExit : int {
    kExitSame = 0,
    kExitDifferent = 1,
    kExitTrouble = 2,
};

// `store` must be opened read-only. Messages go to standard error.
int RunHeadless(const CommandLine& cl, ProfileStore& store);

} // namespace vel

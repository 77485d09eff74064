#pragma once
// What a folder comparison could not read. Such an entry or folder is never judged
// the same as its partner: its row is different, and the problem is kept so that the
// job can name it once the comparison has ended.

#include "core/Side.h"

#include <string>
#include <vector>

namespace vel {

// Reasons that are not an error number of the system: the entry exists but holds no
// bytes to compare.
enum DirProblemKind : int {
    kProblemFifo = -1,
    kProblemDevice = -2,
    kProblemSocket = -3,
    kProblemNotRegular = -4,
};

struct DirProblem {
    Side side = Side::Left;
    std::string path; // in the internal code page
    int error = 0;    // the system's error number, or a DirProblemKind
    bool operator==(const DirProblem& o) const {
        return side == o.side && path == o.path && error == o.error;
    }
};
using DirProblemList = std::vector<DirProblem>;

// Appends a problem for each side whose error is not 0, the left one first.
void AddSideProblems(DirProblemList& list, const PerSide<std::string>& paths,
                     const PerSide<int>& errors);

// The problem kind of a file mode that is neither a folder nor a regular file.
int ProblemKindOfMode(unsigned mode);

// The system's reason ("Permission denied", "is a FIFO").
std::string DirProblemReason(int error);

// "[1] PATH: REASON", as the headless mode prints it and the window lists it.
std::string DirProblemText(const DirProblem& problem);

} // namespace vel

#include "core/folders/DirProblem.h"

#include <cstring>
#include <sys/stat.h>

namespace vel {

void AddSideProblems(DirProblemList& list, const PerSide<std::string>& paths,
                     const PerSide<int>& errors) {
    for (Side side : kBothSides)
        if (errors[side])
            list.push_back({side, paths[side], errors[side]});
}

int ProblemKindOfMode(unsigned mode) {
    if (S_ISFIFO(mode))
        return kProblemFifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return kProblemDevice;
    if (S_ISSOCK(mode))
        return kProblemSocket;
    return kProblemNotRegular;
}

std::string DirProblemReason(int error) {
    switch (error) {
    case kProblemFifo:
        return "is a FIFO";
    case kProblemDevice:
        return "is a device";
    case kProblemSocket:
        return "is a socket";
    case kProblemNotRegular:
        return "is not a regular file";
    default:
        break;
    }
    char buf[256];
    // The GNU strerror_r returns its text, which need not be in buf.
    return ::strerror_r(error, buf, sizeof buf);
}

std::string DirProblemText(const DirProblem& problem) {
    return "[" + std::to_string(SideNumber(problem.side)) + "] " + problem.path + ": " +
           DirProblemReason(problem.error);
}

} // namespace vel

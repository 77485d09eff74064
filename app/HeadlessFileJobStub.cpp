#include "app/HeadlessJobs.h"
namespace vel {
std::unique_ptr<HeadlessComparison> MakeFileComparison(const std::string&, const std::string&) {
    return nullptr;
}
} // namespace vel

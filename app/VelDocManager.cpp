#include "app/VelDocManager.h"

#include "core/paths/CompareKey.h"
#include "core/paths/OpenFailure.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/Document.h"

#include <QMdiSubWindow>

#include <utility>

namespace vel {

CDocTemplate::Confidence CVelDocTemplate::MatchDocType(const std::string& key, CDocument*& match) {
    if (CDocTemplate::MatchDocType(key, match) == yesAlreadyOpen)
        return yesAlreadyOpen;
    match = nullptr;
    std::string first, second;
    if (!manager_.SplitKey(key, first, second))
        return noAttempt;
    const QString tag = GetDocString(filterExt);
    if (tag == QLatin1String(".dir"))
        return IsExistingFolder(first) && IsExistingFolder(second) ? yesAttemptNative : noAttempt;
    // A FIFO, a socket or a device is no input file: refused here, with its kind said.
    if (tag == QLatin1String(".file"))
        return IsComparableFile(first) && IsComparableFile(second) ? yesAttemptNative : noAttempt;
    return noAttempt;
}

std::string CVelDocManager::CleanKey(const std::string& name) {
    std::string key = !name.empty() && name[0] == '"' ? name.substr(1) : name;
    if (key.size() > kMaxCompareKey) {
        // The longest prefix that fits and ends on a character boundary.
        std::size_t n = kMaxCompareKey;
        while (n > 0 && !InternalCodePage().isCharBoundary(key, n))
            --n;
        key.resize(n);
    }
    std::string::size_type quote = key.find_last_of('"');
    if (quote != std::string::npos)
        key.resize(quote);
    return NormalizeCompareKey(key);
}

CDocument* CVelDocManager::OpenDocumentFile(const std::string& name) {
    return OpenCleanKey(CleanKey(name));
}

CDocument* CVelDocManager::OpenComparePaths(const std::string& first, const std::string& second) {
    const std::string cwd = CurrentFolder();
    Request request;
    request.active = true;
    request.first = NormalizeFullPath(first, cwd);
    request.second = NormalizeFullPath(second, cwd);
    request.key = JoinCompareKey(request.first, request.second);
    const Request outer = std::exchange(request_, request);
    CDocument* doc = OpenCleanKey(request_.key);
    request_ = outer;
    return doc;
}

bool CVelDocManager::SplitKey(const std::string& key, std::string& first,
                              std::string& second) const {
    if (request_.active && key == request_.key) {
        first = request_.first;
        second = request_.second;
        return true;
    }
    return SplitCompareKey(key, first, second);
}

CDocument* CVelDocManager::OpenCleanKey(const std::string& key) {
    CDocTemplate* best = nullptr;
    CDocument* open = nullptr;
    CDocTemplate::Confidence c = FindBestTemplate(key, best, open);
    if (open) {
        ActivateDocument(*open);
        return open;
    }
    if (c == CDocTemplate::noAttempt || !best) {
        host_.ShowOpenFailure(key);
        return nullptr;
    }
    return best->OpenDocumentFile(key);
}

} // namespace vel

#pragma once
// The two document types of Vel and the way a compare key is opened: a type matches a
// key when both of its paths exist and are of the type's kind (two files, two
// folders); the manager cleans the key, opens the pair or activates the window that
// already shows it, and reports a key that no type takes.

#include "gui/framework/DocTemplate.h"

namespace vel {

class DocHost;

class CVelDocManager;

class CVelDocTemplate : public CDocTemplate {
public:
    CVelDocTemplate(int resourceId, const QString& docStrings, DocumentFactory makeDocument,
                    FrameFactory makeFrame, const CVelDocManager& manager)
        : CDocTemplate(resourceId, docStrings, std::move(makeDocument), std::move(makeFrame)),
          manager_(manager) {}
    Confidence MatchDocType(const std::string& key, CDocument*& match) override;

private:
    const CVelDocManager& manager_;
};

class CVelDocManager : public CDocManager {
public:
    explicit CVelDocManager(DocHost& host) : host_(host) {}
    CDocument* OpenDocumentFile(const std::string& name) override;
    // The comparison of two paths as given, each normalised on its own.
    CDocument* OpenComparePaths(const std::string& first, const std::string& second);
    // The paths of the request being opened when `key` is its key, else the key split.
    bool SplitKey(const std::string& key, std::string& first, std::string& second) const;
    // The longest key: two paths of PATH_MAX bytes and the separator. The Windows
    // limits (a key cut at 527 bytes, normalised only up to 260) would cut or leave
    // as typed the keys of ordinary deep Linux paths, and a cut path names another file.
    static constexpr std::size_t kMaxCompareKey = 2 * 4096 + 5;
    // The key as it is matched: one leading double quote skipped, at most
    // kMaxCompareKey bytes, cut at the last double quote, and normalised.
    static std::string CleanKey(const std::string& name);

private:
    CDocument* OpenCleanKey(const std::string& key);

    DocHost& host_;
    // The request being opened by OpenComparePaths: its key and its two paths.
    struct Request {
        bool active = false;
        std::string key, first, second;
    } request_;
};

} // namespace vel

#include "core/output/FolderPatch.h"

#include "core/engine/FileCompareJob.h"
#include "core/engine/FileComparison.h"
#include "core/folders/DirComparison.h"
#include "core/folders/FolderJob.h"
#include "core/io/PosixFile.h"
#include "core/output/PatchReport.h"
#include "core/paths/SystemNames.h"
#include "core/settings/Settings.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace vel {

namespace {

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names in a folder (in the internal code page) in byte order, with whether each is
// a folder; symbolic links are taken for what they name.
std::vector<std::pair<std::string, bool>> Entries(const std::string& folder) {
    std::vector<std::pair<std::string, bool>> names;
    const std::string system = NameToSystem(folder);
    if (DIR* d = ::opendir(system.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            struct stat st;
            if (::stat((system + "/" + name).c_str(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))
                names.emplace_back(NameFromSystem(name), S_ISDIR(st.st_mode));
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FolderPatchRun {
public:
    FolderPatchRun(const FolderPatchRequest& r, ReportOutput& out) : r_(r), out_(out) {}

    // Both sides present: the rows of their comparison.
    void rows(const CDirComparison& d, const std::string& n1, const std::string& n2) {
        const VelSettings& s = *r_.settings;
        // A verdict of "same" stands only where it was made on the contents.
        const bool sameFiles = s.CheckCompletely != 0 && s.CheckTimeStamp == 0;
        const bool sameFolders = sameFiles && s.CheckNestDir != 0;
        for (int i : d.InitialRowOrder()) {
            if (!problem_.empty() || r_.job.aborted())
                return;
            const CDirItem& e1 = d.items[Side::Left][static_cast<std::size_t>(i)];
            const CDirItem& e2 = d.items[Side::Right][static_cast<std::size_t>(i)];
            if (e1.isDotDot() || e2.isDotDot())
                continue;
            const bool has1 = !IsPlaceholder(e1.Status, Side::Left),
                       has2 = !IsPlaceholder(e2.Status, Side::Right);
            const bool same = e1.Status == kDirSame && e2.Status == kDirSame;
            const std::string p1 = Join(d.paths[Side::Left], e1.Name),
                              p2 = Join(d.paths[Side::Right], e2.Name);
            const std::string m1 = Join(n1, e1.Name), m2 = Join(n2, e2.Name);
            if (has1 && has2 && e1.IsFile && e2.IsFile) {
                if (!same || !sameFiles)
                    files(p1, p2, m1, m2);
            } else if (has1 && has2 && !e1.IsFile && !e2.IsFile) {
                if (!same || !sameFolders)
                    folders(p1, p2, m1, m2);
            } else {
                if (has1)
                    oneSide(p1, m1, Join(n2, e1.Name), Side::Left, !e1.IsFile);
                if (has2)
                    oneSide(p2, Join(n1, e2.Name), m2, Side::Right, !e2.IsFile);
            }
        }
    }

    void folders(const std::string& p1, const std::string& p2, const std::string& n1,
                 const std::string& n2) {
        CDirComparison d;
        d.paths[Side::Left] = p1;
        d.paths[Side::Right] = p2;
        if (RunFolderJob(d, *r_.settings, r_.job) != JobEnd::Finished) {
            problem_ = "the comparison of " + p1 + " and " + p2 + " did not finish";
            return;
        }
        rows(d, n1, n2);
    }

    const std::string& problem() const { return problem_; }
    bool changed() const { return changed_; }

private:
    void files(const std::string& p1, const std::string& p2, const std::string& n1,
               const std::string& n2) {
        FileComparison doc;
        if (RunFileCompareJob(doc, *r_.settings, p1, p2, r_.job) != JobEnd::Finished) {
            problem_ = "the comparison of " + p1 + " and " + p2 + " did not finish";
            return;
        }
        bool changed = false;
        problem_ = WriteComparisonPatch(doc, *r_.settings, r_.context, n1, n2, out_, changed);
        changed_ = changed_ || changed;
    }

    // A file or a folder on `side` only: its lines (every file's, for a folder) added
    // or deleted whole. n1 and n2 name it on both sides.
    void oneSide(const std::string& path, const std::string& n1, const std::string& n2, Side side,
                 bool folder) {
        if (folder) {
            for (const auto& e : Entries(path))
                oneSide(Join(path, e.first), Join(n1, e.first), Join(n2, e.first), side, e.second);
            return;
        }
        PosixFile file;
        RawLines raw;
        bool read = file.Open(path);
        if (read) {
            raw.bytes.resize(file.Size());
            read = raw.bytes.empty() ||
                   file.ReadAt(0, &raw.bytes[0], raw.bytes.size()) == long(raw.bytes.size());
        }
        if (!read) {
            problem_ = "cannot read " + path + " for the patch";
            return;
        }
        FilePatchInput in;
        in.labels = {{PatchLabel(n1, side == Side::Left), PatchLabel(n2, side == Side::Right)}};
        in.files[side] = &raw;
        in.context = r_.context;
        changed_ = WriteFilePatch(in, out_) || changed_;
    }

    const FolderPatchRequest& r_;
    ReportOutput& out_;
    std::string problem_;
    bool changed_ = false;
};

} // namespace

std::string WriteFolderPatch(const CDirComparison& top, const FolderPatchRequest& request,
                             ReportOutput& out, bool& changed) {
    FolderPatchRun run(request, out);
    run.rows(top, request.names[Side::Left], request.names[Side::Right]);
    changed = run.changed();
    return run.problem();
}

} // namespace vel

#include "app/HeadlessJobs.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirTreeRows.h"
#include "core/folders/FolderJob.h"
#include "core/output/FolderPatch.h"
#include "core/output/FolderReport.h"
#include "core/output/HtmlFolderReport.h"
#include "core/output/PatchReport.h"
#include "core/output/ReportOutput.h"
#include "core/paths/SystemNames.h"
#include "core/settings/Settings.h"
#include "gui/printing/DirPageDrawing.h"
#include "gui/printing/PdfPages.h"

namespace vel {

namespace {

class FolderComparison : public HeadlessComparison {
public:
    FolderComparison(const std::string& path1, const std::string& path2, bool recursive)
        : recursive_(recursive) {
        doc_.paths[Side::Left] = path1;
        doc_.paths[Side::Right] = path2;
    }
    JobEnd run(const VelSettings& settings, const JobContext& job) override {
        abort_ = job.abort;
        return RunFolderJob(doc_, settings, job, recursive_);
    }

    bool writeReport(const CommandLine& cl, const VelSettings& s, ReportOutput& out) override {
        const ReportKind kind = cl.report;
        if (kind == ReportKind::Patch)
            return writePatch(cl, s, out);
        if (s.DirSaveChars < kFolderReportMinChars &&
            (kind == ReportKind::Text || kind == ReportKind::Xml))
            return false;
        // A new window shows the rows by name on the first side, folders first; the tree
        // each level so, under its folder.
        std::vector<int> order = recursive_ ? TreeOrder(doc_, LevelSort()) : doc_.InitialRowOrder();
        FolderReportInput in;
        in.paths = doc_.paths;
        for (Side side : kBothSides)
            in.items[side] = doc_.items[side].data();
        in.rowCount = static_cast<int>(order.size());
        in.order = {{order.data(), order.data()}};
        if (recursive_)
            in.nameOf = [this, &order](int j, Side side) {
                return RelativeRowPath(doc_, order[std::size_t(j)], side);
            };
        if (kind == ReportKind::Pdf)
            return WritePdfPages(
                [&](QPainter& painter, CPrintInfo& info) { DrawDirPage(painter, info, in, s); },
                out);
        bool onlyDiff = s.OnlyDiff != 0;
        if (kind == ReportKind::Html)
            return WriteFolderResultsHtml(in, s, onlyDiff, doc_.counters, doc_.IsSameFolder, out);
        return kind == ReportKind::Xml ? WriteFolderResultsXml(in, onlyDiff, out)
                                       : WriteFolderResultsText(in, s.DirSaveChars, onlyDiff, out);
    }

    bool foundDifferences() const override { return patch_ ? patchChanged_ : !doc_.IsSameFolder; }
    std::string reportProblem() const override { return problem_; }

    std::vector<std::string> notes() const override {
        std::vector<std::string> out;
        for (const std::string& path : doc_.loops)
            out.push_back("not entered, a link back to a folder above it: " + path);
        return out;
    }

    std::vector<std::string> unreadable() const override {
        std::vector<std::string> out;
        for (const DirProblem& p : doc_.problems)
            out.push_back(DirProblemText(p));
        return out;
    }

private:
    // The nested comparisons' messages (a file they cannot read) end the patch.
    class ProblemSink : public MessageSink {
    public:
        explicit ProblemSink(std::string& problem) : problem_(problem) {}
        void show(const std::string& text) override {
            if (problem_.empty())
                problem_ = text;
        }

    private:
        std::string& problem_;
    };

    bool writePatch(const CommandLine& cl, const VelSettings& s, ReportOutput& out) {
        patch_ = true;
        ProblemSink messages(problem_);
        FolderPatchRequest r;
        r.settings = &s;
        r.context = cl.context < 0 ? kDefaultPatchContext : cl.context;
        for (Side side : kBothSides)
            r.names[side] = NameFromSystem(cl.paths[SideIndex(side)]);
        r.job.abort = abort_;
        r.job.messages = &messages;
        const std::string problem = WriteFolderPatch(doc_, r, out, patchChanged_);
        if (problem_.empty())
            problem_ = problem;
        return problem_.empty() && out.commit();
    }

    CDirComparison doc_;
    const std::atomic<bool>* abort_ = nullptr;
    std::string problem_;
    bool patch_ = false, patchChanged_ = false;
    const bool recursive_;
};

} // namespace

std::unique_ptr<HeadlessComparison> MakeFolderComparison(const std::string& path1,
                                                         const std::string& path2, bool recursive) {
    return std::make_unique<FolderComparison>(path1, path2, recursive);
}

} // namespace vel

#include "app/HeadlessJobs.h"

#include "core/folders/DirComparison.h"
#include "core/folders/FolderJob.h"
#include "core/output/FolderReport.h"
#include "core/output/HtmlFolderReport.h"
#include "core/settings/Settings.h"
#include "gui/printing/DirPageDrawing.h"
#include "gui/printing/PdfPages.h"

namespace vel {

namespace {

class FolderComparison : public HeadlessComparison {
public:
    FolderComparison(const std::string& path1, const std::string& path2) {
        doc_.path1 = path1;
        doc_.path2 = path2;
    }
    JobEnd run(const VelSettings& settings, const JobContext& job) override {
        return RunFolderJob(doc_, settings, job);
    }

    bool writeReport(const CommandLine& cl, const VelSettings& s, ReportOutput& out) override {
        const ReportKind kind = cl.report;
        if (s.DirSaveChars < kFolderReportMinChars &&
            (kind == ReportKind::Text || kind == ReportKind::Xml))
            return false;
        // A new window shows the rows by name on the first side, folders first.
        std::vector<int> order = doc_.InitialRowOrder();
        FolderReportInput in;
        in.path1 = doc_.path1;
        in.path2 = doc_.path2;
        in.items1 = doc_.left.data();
        in.items2 = doc_.right.data();
        in.rowCount = static_cast<int>(order.size());
        in.order1 = order.data();
        in.order2 = order.data();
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

    bool foundDifferences() const override { return !doc_.IsSameFolder; }

    std::vector<std::string> unreadable() const override {
        std::vector<std::string> out;
        for (const DirProblem& p : doc_.problems)
            out.push_back(DirProblemText(p));
        return out;
    }

private:
    CDirComparison doc_;
};

} // namespace

std::unique_ptr<HeadlessComparison> MakeFolderComparison(const std::string& path1,
                                                         const std::string& path2) {
    return std::make_unique<FolderComparison>(path1, path2);
}

} // namespace vel

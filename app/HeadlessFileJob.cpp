#include "app/HeadlessJobs.h"

#include "core/engine/FileCompareJob.h"
#include "core/engine/FileComparison.h"
#include "core/output/FileReport.h"
#include "core/output/HtmlFileReport.h"
#include "core/output/PatchReport.h"
#include "core/output/ReportOutput.h"
#include "core/paths/SystemNames.h"
#include "core/settings/Settings.h"
#include "core/text/Encoding.h"
#include "core/text/ReadSummary.h"
#include "gui/printing/FilePageDrawing.h"
#include "gui/printing/PdfPages.h"

namespace vel {

namespace {

// The terminal shows the fixed pieces of the read notes as they are.
std::string Untranslated(const char* text) {
    return text;
}

class FileCompareRun : public HeadlessComparison {
public:
    FileCompareRun(const std::string& path1, const std::string& path2)
        : path1_(path1), path2_(path2) {}

    JobEnd run(const VelSettings& settings, const JobContext& job) override {
        return RunFileCompareJob(doc_, settings, path1_, path2_, job);
    }

    bool writeReport(const CommandLine& cl, const VelSettings& s, ReportOutput& out) override {
        const ReportKind kind = cl.report;
        if (kind == ReportKind::Patch) {
            const int context = cl.context < 0 ? kDefaultPatchContext : cl.context;
            problem_ = WriteComparisonPatch(doc_, s, context, NameFromSystem(cl.paths[0]),
                                            NameFromSystem(cl.paths[1]), out, patchChanged_);
            patch_ = true;
            return problem_.empty() && out.commit();
        }
        if (kind == ReportKind::Html) {
            HtmlFileOptions o;
            o.onlyDiff = s.OnlyDiff != 0;
            o.context = cl.context < 0 ? kDefaultHtmlContext : cl.context;
            return WriteResultsHtml(doc_, s, o, out);
        }
        FileReportInput in;
        in.paths = {{path1_, path2_}};
        in.rows = RowSource(doc_.result);
        in.tabCount = s.TabCount;
        in.lineNumWidth = s.LineNumWidth;
        if (s.InlineDiff && !doc_.binary)
            in.markOptions = &doc_.options;
        in.lineFilters = ReportedLineFilters(doc_.options);
        if (kind == ReportKind::Pdf)
            return WritePdfPages(
                [&](QPainter& painter, CPrintInfo& info) { DrawFilePage(painter, info, in, s); },
                out);
        bool onlyDiff = s.OnlyDiff != 0;
        return kind == ReportKind::Xml ? WriteResultsXml(in, onlyDiff, out)
                                       : WriteResultsText(in, s.FileSaveChars, onlyDiff, out);
    }

    // A patch tells whether it holds a change, as diff does: the bytes may differ where
    // the comparison found the lines the same (line ends are not compared).
    bool foundDifferences() const override { return patch_ ? patchChanged_ : !doc_.noDifference; }
    std::string reportProblem() const override { return problem_; }
    std::string readNote(const VelSettings& s) const override {
        if (doc_.binary)
            return std::string();
        return DescribeReads(SummariseRead(doc_.lists[Side::Left]), s.ReadModeL == kReadAuto,
                             SummariseRead(doc_.lists[Side::Right]), s.ReadModeR == kReadAuto,
                             Untranslated);
    }
    std::vector<std::string> notes() const override {
        if (doc_.binary)
            return {};
        std::string binary = DescribeBinaryLook(doc_.lists[Side::Left], doc_.lists[Side::Right],
                                                BinaryRemedy::CommandLine, Untranslated);
        if (binary.empty())
            return {};
        return {binary};
    }

private:
    std::string path1_, path2_;
    FileComparison doc_;
    std::string problem_;
    bool patch_ = false, patchChanged_ = false;
};

} // namespace

std::unique_ptr<HeadlessComparison> MakeFileComparison(const std::string& path1,
                                                       const std::string& path2) {
    return std::make_unique<FileCompareRun>(path1, path2);
}

} // namespace vel

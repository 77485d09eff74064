#include "app/HeadlessJobs.h"

#include "core/engine/FileCompareJob.h"
#include "core/engine/FileComparison.h"
#include "core/output/FileReport.h"
#include "core/settings/Settings.h"
#include "gui/printing/FilePageDrawing.h"
#include "gui/printing/PdfPages.h"

namespace vel {

namespace {

class FileCompareRun : public HeadlessComparison {
public:
    FileCompareRun(const std::string& path1, const std::string& path2)
        : path1_(path1), path2_(path2) {}

    void run(const VelSettings& settings) override {
        RunFileCompareJob(doc_, settings, path1_, path2_);
    }

    bool writeReport(ReportKind kind, const VelSettings& s, ReportOutput& out) override {
        FileReportInput in;
        in.path1 = path1_;
        in.path2 = path2_;
        in.rows1 = doc_.result.leftRows.data();
        in.rows2 = doc_.result.rightRows.data();
        in.rowCount = doc_.rowCount();
        in.tabCount = s.TabCount;
        in.lineNumWidth = s.LineNumWidth;
        if (kind == ReportKind::Pdf)
            return WritePdfPages(
                [&](QPainter& painter, CPrintInfo& info) { DrawFilePage(painter, info, in, s); },
                out);
        bool onlyDiff = s.OnlyDiff != 0;
        return kind == ReportKind::Xml ? WriteResultsXml(in, onlyDiff, out)
                                       : WriteResultsText(in, s.FileSaveChars, onlyDiff, out);
    }

    bool foundDifferences() const override { return !doc_.noDifference; }

private:
    std::string path1_, path2_;
    FileComparison doc_;
};

} // namespace

std::unique_ptr<HeadlessComparison> MakeFileComparison(const std::string& path1,
                                                       const std::string& path2) {
    return std::make_unique<FileCompareRun>(path1, path2);
}

} // namespace vel

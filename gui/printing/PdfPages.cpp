#include "gui/printing/PdfPages.h"

#include "core/output/ReportOutput.h"

#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace vel {

namespace {

// A write-only device over a report output: the PDF bytes go out unchanged.
class ReportOutputDevice : public QIODevice {
public:
    explicit ReportOutputDevice(ReportOutput& out) : out_(out) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        out_.writeRaw(std::string_view(data, static_cast<std::size_t>(size)));
        return out_.ok() ? size : -1;
    }

private:
    ReportOutput& out_;
};

} // namespace

bool WritePdfPages(const PageRoutine& page, ReportOutput& out) {
    ReportOutputDevice device(out);
    if (!device.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&device);
        writer.setResolution(kPrintResolution);
        writer.setCreator(QStringLiteral("Vel"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        RunPageLoop(writer, painter, page, 1, 0, [&out] { return out.ok(); });
        painter.end();
    }
    device.close();
    return out.ok() && out.commit();
}

OffscreenGui::OffscreenGui() {
    if (QCoreApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "vel", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
}

OffscreenGui::~OffscreenGui() = default;

} // namespace vel

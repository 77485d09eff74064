#include "gui/printing/PrintJob.h"

#include "gui/documents/ComVelDoc.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/printing/PrintInfo.h"

#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace vel {

namespace {

PrintDialogRunner& DialogRunner() {
    static PrintDialogRunner runner;
    return runner;
}

bool RunDialog(QDialog& dialog) {
    if (DialogRunner())
        return DialogRunner()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

// The mapping of the page units onto the device: y grows downwards, one unit is
// 1/160 inch; and the drawing rectangle in those units.
void PrepareDC(QPainter& painter, CPrintInfo& info, const QPagedPaintDevice& device) {
    const QRect paint = device.pageLayout().paintRectPixels(info.device.dpiX);
    painter.resetTransform();
    painter.scale(double(info.device.dpiX) / kPageUnitsPerInch,
                  double(info.device.dpiY) / kPageUnitsPerInch);
    info.m_rectDraw = QRect(0, 0, paint.width() * kPageUnitsPerInch / info.device.dpiX,
                            paint.height() * kPageUnitsPerInch / info.device.dpiY);
    // Nothing is drawn outside the printable area (the white cut-offs reach past it),
    // which the preview would show beside the paper.
    painter.setClipRect(info.m_rectDraw);
}

PageRoutine PagesOf(CComVelDoc& doc) {
    return [&doc](QPainter& painter, CPrintInfo& info) { doc.PrintPage(painter, info); };
}

// The progress of a long page loop, with its Cancel: it shows itself only when the
// pages take a while, so that a short job looks as it always has.
class PageProgress {
public:
    PageProgress(QWidget* parent, const QString& label, int pages)
        : dialog_(label, VelTr("Cancel"), 0, std::max(0, pages), parent) {
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(kProgressDelayMs);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }
    // The page loop's question before each page.
    bool operator()() {
        if (dialog_.maximum() == 0 || done_ < dialog_.maximum())
            dialog_.setValue(done_++);
        return !dialog_.wasCanceled();
    }

private:
    static constexpr int kProgressDelayMs = 700;
    QProgressDialog dialog_;
    int done_ = 0;
};

void PrintPages(QPrinter& printer, const PageRoutine& page, int from, int to,
                const std::function<bool()>& keepGoing = {}) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    RunPageLoop(printer, painter, page, from, to, keepGoing);
    painter.end();
}

// Prints on `printer` with a progress window: the pages from..to (0: to the last) of
// `pages` in all (0: not known).
void PrintWithProgress(QPrinter& printer, const PageRoutine& page, int from, int to, int pages,
                       QWidget* parent) {
    const int last = to > 0 ? to : pages;
    PageProgress progress(parent, VelTr("Printing..."),
                          last > 0 ? last - std::max(1, from) + 1 : 0);
    PrintPages(printer, page, from, to, [&] {
        if (progress())
            return true;
        printer.abort();
        return false;
    });
}

// Whether the printer is the preview's: the preview records the pages as pictures.
bool IsPreviewing(QPrinter& printer) {
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

} // namespace

QPrinter& AppPrinter() {
    // Never destroyed: a printer must not outlive the application object, and this
    // one lives as long as the process.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // The margins in page units follow the resolution; at this one the printed
        // pages are those of the headless PDF.
        p->setResolution(kPrintResolution);
        return p;
    }();
    return *printer;
}

PrintDeviceMetrics DeviceMetrics(const QPagedPaintDevice& device) {
    PrintDeviceMetrics m;
    m.dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 600;
    m.dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : m.dpiX;
    const QRect paint = device.pageLayout().paintRectPixels(m.dpiX);
    const QRect full = device.pageLayout().fullRectPixels(m.dpiX);
    m.offsetX = paint.left() - full.left();
    m.offsetY = paint.top() - full.top();
    return m;
}

int CountPages(const QPagedPaintDevice& device, const PageRoutine& page) {
    CPrintInfo info;
    info.device = DeviceMetrics(device);
    QPicture nothing;
    QPainter painter(&nothing);
    PrepareDC(painter, info, device);
    page(painter, info);
    if (!info.m_bContinuePrinting)
        return 1;
    return info.pager ? info.pager->PageCount() : 0;
}

int RunPageLoop(QPagedPaintDevice& device, QPainter& painter, const PageRoutine& page, int from,
                int to, const std::function<bool()>& keepGoing) {
    CPrintInfo info;
    info.device = DeviceMetrics(device);
    int written = 0;
    for (info.m_nCurPage = 1; info.m_bContinuePrinting; ++info.m_nCurPage) {
        if (to > 0 && info.m_nCurPage > to)
            break;
        if (keepGoing && !keepGoing())
            break;
        if (info.m_nCurPage < from) {
            // Drawn into nothing: the routine sees the pages in order.
            QPicture nothing;
            QPainter skipped(&nothing);
            PrepareDC(skipped, info, device);
            page(skipped, info);
            continue;
        }
        if (written > 0 && !device.newPage())
            break;
        painter.save();
        PrepareDC(painter, info, device);
        page(painter, info);
        painter.restore();
        ++written;
    }
    return written;
}

void PrintDocument(CComVelDoc& doc, QWidget* parent) {
    QPrinter& printer = AppPrinter();
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(VelTr("Print"));
    dialog.setMinMax(1, 0xFFFF);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (!RunDialog(dialog))
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    const PageRoutine page = PagesOf(doc);
    PrintWithProgress(printer, page, range ? printer.fromPage() : 1, range ? printer.toPage() : 0,
                      CountPages(printer, page), parent);
}

void PreviewDocument(CComVelDoc& doc, QWidget* parent) {
    QPrinter& printer = AppPrinter();
    const PageRoutine page = PagesOf(doc);
    const int pages = CountPages(printer, page);
    if (pages > kPreviewPageLimit) {
        const QString text =
            VelTr("This comparison fills %1 pages. Print Preview shows the first %2 of them; "
                  "Print in the preview prints all %1 pages.")
                .arg(pages)
                .arg(kPreviewPageLimit);
        if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONINFORMATION, parent) != IDOK)
            return;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview's own page setup may change the count: the title follows it.
    const auto titleFor = [](int count) {
        return count > kPreviewPageLimit ? VelTr("Print Preview (the first %1 of %2 pages)")
                                               .arg(kPreviewPageLimit)
                                               .arg(count)
                                         : VelTr("Print Preview");
    };
    dialog.setWindowTitle(titleFor(pages));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        // The preview keeps every page it is given until it closes: it gets at most
        // the limit's pages; Print from the preview streams all of them. No progress
        // window for the preview: its events would repaint the pages being replaced.
        const int count = CountPages(*target, page);
        if (IsPreviewing(*target)) {
            dialog.setWindowTitle(titleFor(count));
            PrintPages(*target, page, 1, kPreviewPageLimit);
        } else {
            PrintWithProgress(*target, page, 1, 0, count, &dialog);
        }
    });
    RunDialog(dialog);
}

void PrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&AppPrinter(), parent);
    dialog.setWindowTitle(VelTr("Print Setup"));
    RunDialog(dialog);
}

void SetPrintDialogRunner(PrintDialogRunner runner) {
    DialogRunner() = std::move(runner);
}

} // namespace vel

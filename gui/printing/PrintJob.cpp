#include "gui/printing/PrintJob.h"

#include "gui/documents/ComVelDoc.h"
#include "gui/framework/QtText.h"
#include "gui/framework/WaitCursor.h"
#include "gui/printing/PrintInfo.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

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

void PrintPages(QPrinter& printer, const PageRoutine& page, int from, int to) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    RunPageLoop(printer, painter, page, from, to);
    painter.end();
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
    CWaitCursor wait;
    PrintPages(printer, PagesOf(doc), range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
}

void PreviewDocument(CComVelDoc& doc, QWidget* parent) {
    QPrintPreviewDialog dialog(&AppPrinter(), parent);
    dialog.setWindowTitle(VelTr("Print Preview"));
    const PageRoutine page = PagesOf(doc);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&page](QPrinter* printer) { PrintPages(*printer, page, 1, 0); });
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

#pragma once
// The page loop of printing, over any paged device (a printer, the preview's printer,
// a PDF writer): per page the mapping of 1/160 inch page units onto the device and a
// call of the page routine, until the routine reports the last page. And the three
// commands on top of it: Print, Print Preview and Print Setup.

#include "core/output/PageLayout.h"

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace vel {

class CComVelDoc;
struct CPrintInfo;

// The resolution the printer is asked for and the PDF is written at.
constexpr int kPrintResolution = 600;

// The pages a preview holds at most. The preview keeps each page it shows as a
// recording of its drawing until it closes, so a comparison of thousands of pages
// previews its first pages only; Print from the preview prints every page.
constexpr int kPreviewPageLimit = 200;

using PageRoutine = std::function<void(QPainter& painter, CPrintInfo& info)>;

// The printer of this run: Print Setup sets it up, Print and Print Preview print on it.
QPrinter& AppPrinter();

// Resolution and physical offsets of a paged device.
PrintDeviceMetrics DeviceMetrics(const QPagedPaintDevice& device);

// The number of pages `page` puts out on `device`, from its first page drawn into
// nothing (the page arithmetic counts the rest); 0 when the routine does not say.
int CountPages(const QPagedPaintDevice& device, const PageRoutine& page);

// Draws pages `from`..`to` (0: up to the last) on `painter`, which is active on
// `device`, starting a new device page for each after the first. Pages before `from`
// are drawn into nothing, so the routine still sees every page in order. `keepGoing`,
// when given, is asked before each page. Returns the number of pages put out.
int RunPageLoop(QPagedPaintDevice& device, QPainter& painter, const PageRoutine& page, int from = 1,
                int to = 0, const std::function<bool()>& keepGoing = {});

// Print (the print dialog, then the pages on the chosen printer), Print Preview and
// Print Setup, for a comparison document. `parent` owns the dialogs.
void PrintDocument(CComVelDoc& doc, QWidget* parent);
void PreviewDocument(CComVelDoc& doc, QWidget* parent);
void PrintSetup(QWidget* parent);

// Runs a modal printing dialog (the print dialog, the preview, the page setup) and
// tells whether it was accepted. Tests replace it; null restores the real one.
using PrintDialogRunner = std::function<bool(QDialog& dialog)>;
void SetPrintDialogRunner(PrintDialogRunner runner);

} // namespace vel

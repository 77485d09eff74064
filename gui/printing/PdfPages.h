#pragma once
// The printed pages as a PDF file without a printer or a display: A4 at 600 dpi with
// no device margins, written page by page into a report output (so that the file is
// put in place only when complete), for the headless mode.

#include "gui/printing/PrintJob.h"

#include <memory>

class QGuiApplication;

namespace vel {

class ReportOutput;

// Writes the pages of `page` to `out` and commits it. False when anything could not
// be written or the output was cancelled; the target is then as it was.
bool WritePdfPages(const PageRoutine& page, ReportOutput& out);

// The font and painting machinery the pages need, on the offscreen platform, when no
// application object exists yet; nothing otherwise.
class OffscreenGui {
public:
    OffscreenGui();
    ~OffscreenGui();

private:
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace vel

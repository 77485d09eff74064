// The file comparison window on the offscreen platform: opening a pair (from the
// request to the first full paint of both panes and the strip), then the paint time
// of a pane at given rows and while paging through the whole comparison.
//   filewindow_bench A B            open, paint at rows 0, middle, last (the first paint at
//                                   each, which makes the rows' character marks, and the
//                                   median of 50 after it); page through
//   filewindow_bench --open-only A B
//   filewindow_bench --merge A B    open, then copy the middle change block to the right
//                                   and undo it, each up to the next paint; the memory
//                                   of 10,000 undoable steps beside the comparison's
// Prints one "name value" line per figure (milliseconds, KiB).

#include "app/VelApp.h"
#include "core/engine/FileCompareJob.h"
#include "core/merge/MergeSides.h"
#include "core/paths/CompareKey.h"
#include "core/settings/Settings.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/ChildFrame.h"
#include "gui/views/FileVelView.h"
#include "gui/views/TotalView.h"
#include "platform/QtProfileStore.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

long PeakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The time of one synchronous paint of the pane at top row `row`.
double PaintAt(vel::CFileVelDoc& doc, vel::CMDIChildWnd* frame, vel::CFileVelView* pane, int row) {
    doc.SetTopLine(frame, row);
    const auto t0 = Clock::now();
    pane->viewport()->repaint();
    return Ms(t0, Clock::now());
}

void Figure(const char* name, double value) {
    std::printf("%-28s %10.3f\n", name, value);
}

// The resident memory of the process now, in KiB.
long ResidentKib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Both panes and the strip drawn at once, as after a new result.
void PaintWindow(vel::CMDIChildWnd* frame) {
    auto* strip = dynamic_cast<vel::CTotalView*>(frame->GetViews().at(0));
    strip->repaint();
    for (int i = 1; i <= 2; ++i)
        dynamic_cast<vel::CFileVelView*>(frame->GetViews().at(i))->viewport()->repaint();
}

// One block copied and undone in the window, then the history of 10,000 steps on a
// comparison of the pair of its own: the blocks copied from the last one up, so that
// every step's rows still place it without comparing again.
void MeasureMerge(vel::CFileVelDoc& doc, vel::CMDIChildWnd* frame, const vel::VelSettings& s,
                  const std::string& a, const std::string& b) {
    int row = doc.rowCount / 2;
    while (row < doc.rowCount && !doc.Data().isChanged(row))
        ++row;
    if (row == doc.rowCount)
        row = doc.Data().nextChange(0) + 1;
    auto t0 = Clock::now();
    doc.CopyBlock(row, vel::Side::Right);
    PaintWindow(frame);
    Figure("copy_to_paint_ms", Ms(t0, Clock::now()));
    t0 = Clock::now();
    doc.Undo();
    PaintWindow(frame);
    Figure("undo_to_paint_ms", Ms(t0, Clock::now()));

    const long before = ResidentKib();
    vel::FileComparison f;
    vel::RunFileCompareJob(f, s, a, b, vel::JobContext());
    const long compared = ResidentKib();
    vel::MergeSides m;
    m.adopt(f.lists[vel::Side::Left], f.lists[vel::Side::Right]);
    int steps = 0;
    for (int r = f.rowCount() - 1; r >= 0 && steps < 10000; --r) {
        int first = 0, last = 0;
        if (!vel::MergeSides::blockAt(f.result, r, first, last))
            continue;
        m.copyBlock(f.result, first, vel::Side::Right);
        ++steps;
        r = first;
    }
    const long stepped = ResidentKib();
    Figure("history_steps", steps);
    Figure("comparison_kib", static_cast<double>(compared - before));
    Figure("merge_and_history_kib", static_cast<double>(stepped - compared));
    Figure("history_kib", static_cast<double>(m.historyBytes() / 1024));
}

} // namespace

int main(int argc, char** argv) {
    bool openOnly = argc > 1 && std::strcmp(argv[1], "--open-only") == 0;
    const bool merge = argc > 1 && std::strcmp(argv[1], "--merge") == 0;
    const int first = openOnly || merge ? 2 : 1;
    if (argc != first + 2) {
        std::fprintf(stderr, "usage: filewindow_bench [--open-only | --merge] A B\n");
        return 2;
    }
    QApplication application(argc, argv);
    vel::QtProfileStore store;
    vel::CVelApp app(store);
    if (!app.InitInstance({}))
        return 2;
    app.MainFrame()->resize(1600, 1000);
    QCoreApplication::processEvents();

    const auto t0 = Clock::now();
    auto* doc = dynamic_cast<vel::CFileVelDoc*>(
        app.OpenDocumentFile(vel::JoinCompareKey(argv[first], argv[first + 1])));
    if (!doc)
        return 2;
    vel::CMDIChildWnd* frame = doc->GetFrames().at(0);
    frame->SubWindow()->showMaximized();
    auto* strip = dynamic_cast<vel::CTotalView*>(frame->GetViews().at(0));
    auto* pane1 = dynamic_cast<vel::CFileVelView*>(frame->GetViews().at(1));
    auto* pane2 = dynamic_cast<vel::CFileVelView*>(frame->GetViews().at(2));
    strip->repaint();
    pane1->viewport()->repaint();
    pane2->viewport()->repaint();
    const auto t1 = Clock::now();
    Figure("open_to_paint_ms", Ms(t0, t1));
    Figure("peak_kib", static_cast<double>(PeakKib()));
    Figure("rows", doc->rowCount);
    if (merge)
        MeasureMerge(*doc, frame, app.settings, argv[first], argv[first + 1]);
    else if (!openOnly) {
        const int last = doc->rowCount - 1;
        const int rows[] = {0, doc->rowCount / 2, last};
        const char* names[] = {"paint_row_0_ms", "paint_row_mid_ms", "paint_row_last_ms"};
        const char* firsts[] = {"first_paint_row_0_ms", "first_paint_row_mid_ms",
                                "first_paint_row_last_ms"};
        for (int i = 0; i < 3; ++i) {
            // The first paint at a place makes the character marks of its rows; the
            // paints after it find them kept.
            Figure(firsts[i], PaintAt(*doc, frame, pane1, rows[i]));
            std::vector<double> times;
            for (int k = 0; k < 50; ++k)
                times.push_back(PaintAt(*doc, frame, pane1, rows[i]));
            std::sort(times.begin(), times.end());
            Figure(names[i], times[times.size() / 2]);
        }
        // Paging through the whole comparison a page of the pane at a time: the
        // pane's drawing at every page into an image of the pane's size; and for a
        // sample of pages the whole window's repaint (both panes and the strip).
        const vel::PaneMetrics m = pane1->Metrics();
        const int page = vel::VerticalPage(m.height, m.lh);
        QImage image(m.width, m.height, QImage::Format_RGB32);
        std::vector<double> draws;
        for (int row = 0; row <= last; row += page) {
            QPainter p(&image);
            const auto p0 = Clock::now();
            pane1->DrawPane(p, m, row);
            draws.push_back(Ms(p0, Clock::now()));
        }
        const int paints = static_cast<int>(draws.size());
        std::sort(draws.begin(), draws.end());
        const double worst = draws.empty() ? 0 : draws.back();
        const double p99 = draws.empty() ? 0 : draws[draws.size() * 99 / 100];
        double window = 0;
        int samples = 0;
        for (int row = 0; row <= last; row += std::max(page, last / 500), ++samples) {
            const auto w0 = Clock::now();
            doc->SetTopLine(frame, row); // hint 2 repaints the panes and the strip at once
            window = std::max(window, Ms(w0, Clock::now()));
        }
        Figure("paging_pages", paints);
        Figure("paging_p99_pane_draw_ms", p99);
        Figure("paging_worst_pane_draw_ms", worst);
        Figure("window_pages_sampled", samples);
        Figure("window_worst_page_ms", window);
        Figure("pane_width_px", m.width);
        Figure("pane_rows", page + 1);
    }
    app.ExitInstance();
    return 0;
}

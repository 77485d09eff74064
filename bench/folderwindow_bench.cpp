// Folder window benchmark: two folders of many entries, the window opened on them
// (offscreen), the sort by each column and what one step of scrolling paints.
// bench/folderwindow.sh runs it beside the headless report of the same pair.
//
//   folderwindow_bench gen ROOT N        ROOT/left and ROOT/right, N entries each
//   folderwindow_bench open LEFT RIGHT   opens the window, paints it once, closes
//   folderwindow_bench sorts LEFT RIGHT  the same, then sorts and scrolls
//   folderwindow_bench tree LEFT RIGHT   opens the window in tree mode, Expand
//                                        Differences, paints it once, closes

#include "app/VelApp.h"
#include "core/folders/DirComparison.h"
#include "core/paths/CompareKey.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/ChildFrame.h"
#include "gui/res/Resource.h"
#include "gui/views/DirRowsModel.h"
#include "gui/views/DirVelView.h"
#include "platform/QtProfileStore.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vel;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

bool Touch(const std::string& path, std::size_t bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::ftruncate(fd, off_t(bytes)) == 0;
    ::close(fd);
    return ok;
}

// N entries a side: one in a hundred a folder, one in fifty of a different size,
// one in two hundred on one side only; sizes and names spread for the sorts.
int Generate(const std::string& root, long n) {
    const std::string left = root + "/left", right = root + "/right";
    ::mkdir(left.c_str(), 0755);
    ::mkdir(right.c_str(), 0755);
    const char* exts[] = {".txt", ".cpp", ".h", ".png", ".dat", ".xml", ""};
    for (long i = 0; i < n; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/e%07ld%s", (i * 7919) % n, exts[i % 7]);
        const std::size_t size = std::size_t((i * 2654435761u) % 4096);
        if (i % 100 == 0) {
            ::mkdir((left + name).c_str(), 0755);
            ::mkdir((right + name).c_str(), 0755);
            continue;
        }
        if (i % 200 != 1 && !Touch(left + name, size))
            return 2;
        if (i % 200 != 3 && !Touch(right + name, i % 50 == 7 ? size + 1 : size))
            return 2;
    }
    return 0;
}

enum class Mode { Open, Sorts, Tree };

int Open(int argc, char** argv, Mode mode) {
    const bool sorts = mode == Mode::Sorts;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const std::string conf =
        std::string(std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "/tmp") +
        "/velbench.conf";
    QtProfileStore store(QString::fromStdString(conf), QtProfileStore::Mode::ReadWrite);
    int code = 0;
    {
        CVelApp app(store);
        const Clock::time_point t0 = Clock::now();
        if (!app.InitInstance({}))
            return 2;
        app.MainFrame()->resize(1200, 800);
        app.settings.FolderTree = mode == Mode::Tree ? 1 : 0;
        const Clock::time_point t1 = Clock::now();
        auto* doc =
            dynamic_cast<CDirVelDoc*>(app.OpenDocumentFile(JoinCompareKey(argv[2], argv[3])));
        if (!doc)
            return 2;
        const double compared = Since(t1);
        CMDIChildWnd* frame = doc->GetFrames().front();
        frame->SubWindow()->showMaximized();
        QCoreApplication::processEvents();
        if (mode == Mode::Tree)
            app.MainFrame()->ExecuteCommand(ID_EXPAND_DIFFERENCES);
        QCoreApplication::processEvents();
        app.MainFrame()->grab();
        if (mode == Mode::Tree)
            std::printf("tree: %zu rows listed, %zu shown\n", doc->Data().items[Side::Left].size(),
                        doc->DisplayOrder().size());
        std::printf("rows %d, window open and painted in %.3f s (comparison and rows %.3f s)\n",
                    doc->rowCount, Since(t0), compared);
        if (sorts) {
            auto* pane = dynamic_cast<CDirVelView*>(doc->GetViews().at(0));
            for (int c = 0; c < DirRowsModel::kColumns; ++c) {
                const Clock::time_point ts = Clock::now();
                pane->OnColumnClick(c);
                QCoreApplication::processEvents();
                std::printf("sort by %-10s %.3f s\n",
                            DirRowsModel::ColumnTitle(c).toStdString().c_str(), Since(ts));
            }
            pane->viewport()->grab();
            // What can show: the rows that fit the pane, in the columns that have a width.
            const int visible = pane->viewport()->height() / pane->rowHeight(0) + 1;
            int columns = 0;
            for (int c = 0; c < DirRowsModel::kColumns; ++c)
                columns += pane->columnWidth(c) > 0 ? 1 : 0;
            // One row at a time (a wheel or arrow step) and a page at a time.
            for (int step : {1, visible - 1}) {
                long cells = 0;
                const int steps = 200;
                pane->verticalScrollBar()->setValue(0);
                QCoreApplication::processEvents();
                for (int s = 1; s <= steps; ++s) {
                    const long before = pane->PaintedCells();
                    pane->verticalScrollBar()->setValue(s * step);
                    QCoreApplication::processEvents();
                    cells += pane->PaintedCells() - before;
                }
                std::printf("scrolling by %d rows: %.1f cells painted a step (%d rows x %d "
                            "columns can show, of %d rows)\n",
                            step, double(cells) / steps, visible, columns, doc->rowCount);
            }
        }
        app.MainFrame()->close();
        app.ExitInstance();
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "gen" && argc == 4)
        return Generate(argv[2], std::atol(argv[3]));
    if ((mode == "open" || mode == "sorts" || mode == "tree") && argc == 4)
        return Open(argc, argv,
                    mode == "sorts"  ? Mode::Sorts
                    : mode == "tree" ? Mode::Tree
                                     : Mode::Open);
    std::fprintf(stderr, "usage: folderwindow_bench gen ROOT N | open LEFT RIGHT | sorts LEFT "
                         "RIGHT | tree LEFT RIGHT\n");
    return 2;
}

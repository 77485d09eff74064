#pragma once
// A file comparison opened in the real window for the pane tests: distinct colours for
// every state, the panes and the strip at hand, and pixels read from their images.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/framework/ChildFrame.h"
#include "gui/views/FileVelView.h"
#include "gui/views/TotalView.h"

#include <QImage>
#include <QMdiSubWindow>

#include <string>

namespace vel::test {

class FilePaneTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        VelSettings& s = app->settings;
        s.Same = 0xFFFFFF;
        s.Def1 = 0x00FFFF;
        s.Def2 = 0xFFFF00;
        s.None = 0x808080;
        s.Move = 0x404080;
        s.Book = 0x00FF00;
        s.LSel = 0x0080FF;
        s.Numb = 0x800000;
        s.Back = 0x404040;
        s.Show = 0x0000FF;
        s.GridOn = 0;
        s.LineNumWidth = 5;
        // A face the test run always has, at a whole number of pixels (12 points at
        // the offscreen screen's 96 dpi), not whatever monospace the machine prefers.
        s.Font.Name = kPinnedMonospace;
        s.Font.Size = 12;
        app->MainFrame()->resize(1200, 800);
        app->startProcess = [this](const std::string& program,
                                   const std::vector<std::string>& args) {
            launched.push_back(program);
            launched.insert(launched.end(), args.begin(), args.end());
            return true;
        };
        app->settings.EditorPath = "ed %L %P";
        // Ctrl+clicks of a test leave the modifier state behind; openings must not
        // take it for a held Ctrl key.
        app->controlKeyDown = [] { return false; };
    }

    // Opens files a and b (written from the texts) and maximises the window.
    CFileVelDoc* Open(const std::string& a, const std::string& b) {
        WriteFile(dir + "/a.txt", a);
        WriteFile(dir + "/b.txt", b);
        return OpenPaths(dir + "/a.txt", dir + "/b.txt");
    }
    CFileVelDoc* OpenPaths(const std::string& a, const std::string& b) {
        doc = dynamic_cast<CFileVelDoc*>(app->OpenDocumentFile(JoinCompareKey(a, b)));
        if (!doc)
            return nullptr;
        frame = doc->GetFrames().at(0);
        frame->SubWindow()->showMaximized();
        // The window takes the keys as the user's active window does.
        app->MainFrame()->activateWindow();
        Pump();
        strip = dynamic_cast<CTotalView*>(frame->GetViews().at(0));
        pane1 = dynamic_cast<CFileVelView*>(frame->GetViews().at(1));
        pane2 = dynamic_cast<CFileVelView*>(frame->GetViews().at(2));
        return doc;
    }

    // Lines "line 1" .. "line n", each ended by LF.
    static std::string Lines(int n, int changed = 0) {
        std::string text;
        for (int i = 1; i <= n; ++i)
            text += (i == changed ? "changed " : "line ") + std::to_string(i) + "\n";
        return text;
    }

    QImage Shot(CFileVelView* pane, const char* name) {
        SaveShot(pane->viewport(), name);
        return pane->viewport()->grab().toImage();
    }
    // The colour at x in the middle of the k-th visible row.
    static QColor At(const QImage& image, const PaneMetrics& m, int x, int k) {
        return image.pixelColor(x, m.RowY(k) + m.lh / 2);
    }
    // The client point of row k of a pane at x. A row below the pane's client area
    // would hit another row (the pane clamps), so it fails the test instead.
    static QPoint RowPoint(const PaneMetrics& m, int k, int x = 2) {
        EXPECT_LE(m.RowY(k + 1), m.height) << "row " << k << " is not wholly visible";
        return QPoint(x, m.RowY(k) + m.lh / 2);
    }
    // Grows the main window until the panes show rows 0 .. rows - 1 whole, whatever
    // the font's line height.
    void ShowRows(int rows) {
        const PaneMetrics m = pane1->Metrics();
        const int missing = m.RowY(rows) - m.height;
        if (missing > 0) {
            QWidget* main = app->MainFrame();
            main->resize(main->width(), main->height() + missing);
            Pump();
        }
        ASSERT_GE(pane1->Metrics().height, pane1->Metrics().RowY(rows));
    }
    static QColor Rgb(std::uint32_t ref) { return ColorFromRef(ref); }
    // The first row whose status on `side` is `status`, or -1.
    int FindRow(Side side, int status) const {
        const RowSource rows = doc->Rows();
        for (int i = 0; i < rows.count(); ++i)
            if (rows.status(side, i) == status)
                return i;
        return -1;
    }
    std::vector<int> Selected(Side side) const {
        std::vector<int> rows;
        for (int i = 0; i < doc->SideRowCount(side); ++i)
            if (doc->Rows().rowWithoutText(side, i).selected)
                rows.push_back(i);
        return rows;
    }

    CFileVelDoc* doc = nullptr;
    CMDIChildWnd* frame = nullptr;
    CTotalView* strip = nullptr;
    CFileVelView* pane1 = nullptr;
    CFileVelView* pane2 = nullptr;
    std::vector<std::string> launched;
};

} // namespace vel::test

#pragma once
// A folder comparison window on real temporary trees, with its two panes at hand.

#include "GuiTestSupport.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirItem.h"
#include "core/paths/CompareKey.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/framework/ChildFrame.h"
#include "gui/views/DirRowsModel.h"
#include "gui/views/DirVelView.h"

#include <QMdiSubWindow>

#include <fcntl.h>
#include <unistd.h>

namespace vel::test {

class FolderWindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        left = MakeFolder(dir + "/left");
        right = MakeFolder(dir + "/right");
    }

    // Opens the comparison of left and right in a window of a usable size.
    CDirVelDoc* Open() {
        if (!app && !Start())
            return nullptr;
        app->MainFrame()->resize(1000, 700);
        auto* doc = dynamic_cast<CDirVelDoc*>(app->OpenDocumentFile(JoinCompareKey(left, right)));
        if (!doc)
            return nullptr;
        if (QMdiSubWindow* sub = doc->GetFrames().front()->SubWindow())
            sub->showMaximized();
        // The window takes the keys as the user's active window does.
        app->MainFrame()->activateWindow();
        Pump();
        return doc;
    }
    bool IsOpen(const std::string& key) const {
        for (CDocument* d : Documents())
            if (d->GetPathName() == key)
                return true;
        return false;
    }
    static CDirVelView* Pane(CDirVelDoc* doc, int side) {
        return dynamic_cast<CDirVelView*>(doc->GetViews().at(std::size_t(side - 1)));
    }
    // The Name column of a pane from the top, "" for a placeholder.
    static std::vector<std::string> Names(CDirVelView* pane) {
        std::vector<std::string> names;
        for (int r = 0; r < pane->Model()->rowCount(); ++r)
            names.push_back(pane->Model()->CellText(r, 0));
        return names;
    }
    static int RowNamed(CDirVelView* pane, const std::string& name) {
        for (int r = 0; r < pane->Model()->rowCount(); ++r)
            if (pane->Model()->Record(r) && pane->Model()->Record(r)->Name == name)
                return r;
        return -1;
    }
    static void Select(CDirVelView* pane, int row) {
        pane->setFocus();
        pane->selectRow(row);
    }
    static void Sparse(const std::string& path, off_t size) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }
    // The colour in the middle of a row's Name cell.
    static QColor CellColour(CDirVelView* pane, int row) {
        const QImage shot = pane->viewport()->grab().toImage();
        const QRect r = pane->visualRect(pane->Model()->index(row, 0));
        return shot.pixelColor(r.left() + 1, r.center().y());
    }
};

} // namespace vel::test

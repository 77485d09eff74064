#include "gui/frames/CompareChildFrame.h"

#include "core/settings/ProfileStore.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/ComparePropsDlg.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/frames/LockSplitterWnd.h"
#include "gui/framework/View.h"
#include "gui/printing/PrintJob.h"
#include "gui/res/AppIcons.h"
#include "gui/res/Resource.h"
#include "gui/views/DirVelView.h"

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSplitter>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace vel {
namespace {
// Read back for a folder column whose width the store does not hold.
constexpr int kNoStoredWidth = INT_MIN;
} // namespace

int CenterSplitterColumn(int leftViewRatio, int splitterWidth, int margin) {
    return std::max(16, leftViewRatio * (splitterWidth - margin) / 100);
}

int KeepProportionColumn(int newWidth, int column0, int oldWidth) {
    return std::max(16, static_cast<int>(static_cast<long long>(newWidth) * column0 / oldWidth));
}

namespace {
// The extent of a splitter along its orientation.
int Extent(const QSplitter* s) {
    return s->orientation() == Qt::Horizontal ? s->width() : s->height();
}
} // namespace

CCompareChildFrame::CCompareChildFrame(VelSettings& settings, ProfileStore& store,
                                       ViewFactory makeView)
    : settings_(settings), store_(store), makeView_(std::move(makeView)) {
    OnCommand(ID_CENTER_SPLITTER, [this] { OnCenterSplitter(); });
    // Printing is the frame's, so that it works from every pane and the overview strip.
    OnCommand(ID_FILE_PRINT, [this] {
        if (auto* doc = dynamic_cast<CComVelDoc*>(GetActiveDocument()))
            PrintDocument(*doc, this);
    });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] {
        if (auto* doc = dynamic_cast<CComVelDoc*>(GetActiveDocument()))
            PreviewDocument(*doc, this);
    });
    // Compare Properties of the whole comparison, whichever pane is active.
    OnCommand(ID_COMPARE_PROPERTIES, [this] { ShowDocumentProperties(GetActiveDocument(), this); });
}

void CCompareChildFrame::SetColumn0(int width) {
    if (!panes_ || panes_->count() < 2)
        return;
    const int total = Extent(panes_) - panes_->handleWidth();
    const int first = std::clamp(width, 0, std::max(total, 0));
    panes_->setSizes({first, std::max(total - first, 0)});
}

void CCompareChildFrame::PutPanes(CView* first, CView* second) {
    panes_->addWidget(first->GetWidget());
    panes_->addWidget(second->GetWidget());
    panes_->setChildrenCollapsible(false);
}

void CCompareChildFrame::TakeInitialSize() {
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->resize(InitialSize());
        sub->setWindowIcon(windowIcon());
    }
    resize(InitialSize());
    LayoutChildren();
}

void CCompareChildFrame::OnCenterSplitter() {
    if (!panes_ || panes_->orientation() != Qt::Horizontal)
        return;
    const int w = panes_->width();
    if (w == 0)
        return;
    SetColumn0(CenterSplitterColumn(settings_.LeftViewRatio, w, CenterMargin()));
}

void CCompareChildFrame::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow* sub = SubWindow();
    const bool minimised = sub && sub->isMinimized();
    const bool keep = panes_ && panes_->orientation() == Qt::Horizontal && !minimised;
    const int oldWidth = panes_ ? panes_->width() : 0;
    const int column0 = panes_ && !panes_->sizes().isEmpty() ? panes_->sizes().front() : 0;
    LayoutChildren();
    if (keep && oldWidth > 0 && event->oldSize().isValid())
        SetColumn0(KeepProportionColumn(event->size().width() - ResizeInset(), column0, oldWidth));
    CMDIChildWnd::resizeEvent(event);
}

CFileChildFrame::CFileChildFrame(VelSettings& settings, ProfileStore& store, ViewFactory makeView)
    : CCompareChildFrame(settings, store, std::move(makeView)) {
    setWindowIcon(FileCompareIcon());
}

bool CFileChildFrame::OnCreateClient(CDocument& doc) {
    outer_ = new CLockSplitterWnd(Qt::Horizontal, this);
    CView* total = makeView_(0, outer_);
    panes_ = new QSplitter(settings_.HSplit == 1 ? Qt::Vertical : Qt::Horizontal, outer_);
    CView* first = makeView_(1, panes_);
    CView* second = makeView_(2, panes_);
    if (!total || !first || !second)
        return false;
    outer_->addWidget(total->GetWidget());
    outer_->addWidget(panes_);
    outer_->setStretchFactor(0, 0);
    outer_->setStretchFactor(1, 1);
    outer_->setChildrenCollapsible(false);
    outer_->SetLocked(1);
    PutPanes(first, second);
    total->GetWidget()->setMinimumWidth(32);
    total->GetWidget()->setMaximumWidth(32);
    AddView(total, doc);
    AddView(first, doc);
    AddView(second, doc);
    SetActiveView(total);
    return true;
}

QSize CFileChildFrame::InitialSize() const {
    return QSize(2 * settings_.FileW + 64, settings_.FileH);
}

void CFileChildFrame::OnFrameCreated() {
    TakeInitialSize();
    if (panes_->orientation() == Qt::Horizontal)
        SetColumn0(settings_.FileW);
    else
        SetColumn0(std::max(20, settings_.FileH / 2 - 36));
}

void CFileChildFrame::LayoutChildren() {
    if (!outer_)
        return;
    outer_->setGeometry(rect());
    outer_->refresh();
}

void CFileChildFrame::OnClosing() {
    if (settings_.Save != 1)
        return;
    QMdiSubWindow* sub = SubWindow();
    int showcmd = !sub ? -1 : sub->isMinimized() ? 2 : sub->isMaximized() ? 3 : -1;
    store_.WriteProfileInt("PosChild", "showcmd", showcmd);
}

void CFileChildFrame::RestoreShowState(bool onlyFileComparison) {
    if (store_.GetProfileInt("PosChild", "showcmd", -1) != -1 && onlyFileComparison)
        if (QMdiSubWindow* sub = SubWindow())
            sub->showMaximized();
}

bool CFileChildFrame::HoldsDefaultSize() const {
    static const VelSettings defaults = DefaultSettings();
    return settings_.FileW == defaults.FileW && settings_.FileH == defaults.FileH;
}

bool CDirChildFrame::HoldsDefaultSize() const {
    static const VelSettings defaults = DefaultSettings();
    return settings_.DirW == defaults.DirW && settings_.DirH == defaults.DirH;
}

CDirChildFrame::CDirChildFrame(VelSettings& settings, ProfileStore& store, ViewFactory makeView)
    : CCompareChildFrame(settings, store, std::move(makeView)) {
    setWindowIcon(FolderCompareIcon());
}

bool CDirChildFrame::OnCreateClient(CDocument& doc) {
    panes_ = new QSplitter(Qt::Horizontal, this);
    CView* first = makeView_(1, panes_);
    CView* second = makeView_(2, panes_);
    if (!first || !second)
        return false;
    PutPanes(first, second);
    FolderColumnsStored stored{};
    for (int c = 0; c < kFolderColumns; ++c)
        stored[c] = store_.GetProfileInt("FolderHeader", "Header" + std::to_string(c),
                                         kNoStoredWidth) != kNoStoredWidth;
    for (CView* view : {first, second})
        if (auto* pane = dynamic_cast<CDirVelView*>(view))
            pane->SetStoredColumnWidths(stored);
    AddView(first, doc);
    AddView(second, doc);
    SetActiveView(first);
    return true;
}

QSize CDirChildFrame::InitialSize() const {
    return QSize(2 * settings_.DirW + 20, settings_.DirH);
}

void CDirChildFrame::OnFrameCreated() {
    TakeInitialSize();
    SetColumn0(settings_.DirW);
}

void CDirChildFrame::LayoutChildren() {
    if (panes_)
        panes_->setGeometry(rect());
}

} // namespace vel

#include "gui/views/FileVelView.h"

#include "core/paths/PathHelpers.h"
#include "core/settings/Settings.h"
#include "core/settings/StateColor.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/frames/CompareChildFrame.h"
#include "gui/framework/DocTemplate.h"
#include "gui/views/ViewFont.h"

#include <QScrollBar>

#include <algorithm>

namespace vel {

std::uint32_t FileRowColor(const VelSettings& s, int status) {
    switch (status) {
    case kRowOnly1:
        return StateColor(s, RowState::Only1);
    case kRowOnly2:
        return StateColor(s, RowState::Only2);
    case kRowFiller1:
    case kRowFiller2:
        return StateColor(s, RowState::Void);
    case kRowGhost:
        return StateColor(s, RowState::Moved);
    default:
        return StateColor(s, RowState::Same);
    }
}

namespace {
ScrollAction ActionOf(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollAction::LineBack;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollAction::LineForward;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollAction::PageBack;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollAction::PageForward;
    case QAbstractSlider::SliderMove:
        return ScrollAction::Track;
    default:
        return ScrollAction::Other;
    }
}
} // namespace

CFileVelView::CFileVelView(const VelSettings& settings, QWidget* parent)
    : QAbstractScrollArea(parent), settings_(settings) {
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by the pane itself: nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnVerticalAction(action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnHorizontalAction(action); });
    selectTick_ = MakeRepeatingTick(kSelectTickInterval, [this] { OnSelectTimer(); });
    RegisterCommands();
}

CFileVelDoc* CFileVelView::GetDocument() const {
    return dynamic_cast<CFileVelDoc*>(CView::GetDocument());
}

void CFileVelView::Redraw() {
    viewport()->update();
}

int CFileVelView::TopRow() const {
    return verticalScrollBar()->value();
}

int CFileVelView::HorzPos() const {
    return horizontalScrollBar()->value();
}

PaneMetrics CFileVelView::Metrics() const {
    const ViewFontObject& font = GetViewFont(settings_);
    PaneMetrics m;
    m.cw = font.charWidth;
    m.lh = font.lineHeight;
    const CFileVelDoc* doc = GetDocument();
    m.numWidth =
        doc ? NumberAreaDigits(settings_.LineNumWidth, doc->LargestRowNumber(), doc->IsBinary())
            : settings_.LineNumWidth;
    m.hpos = HorzPos();
    m.width = viewport()->width();
    m.height = viewport()->height();
    return m;
}

void CFileVelView::SetVerticalPosition(int row) {
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker block(bar);
    bar->setValue(row);
}

void CFileVelView::SetHorizontalPosition(int pos) {
    QScrollBar* bar = horizontalScrollBar();
    const QSignalBlocker block(bar);
    bar->setValue(pos);
}

void CFileVelView::OnVerticalAction(int action) {
    QScrollBar* bar = verticalScrollBar();
    const int track = bar->sliderPosition();
    // The scroll bar moves only as the document's top row says (ScrollToTop).
    bar->setSliderPosition(bar->value());
    VScroll(ActionOf(action), 1, track);
}

void CFileVelView::OnHorizontalAction(int action) {
    QScrollBar* bar = horizontalScrollBar();
    const int track = bar->sliderPosition();
    bar->setSliderPosition(bar->value());
    HScroll(ActionOf(action), track);
}

void CFileVelView::VScroll(ScrollAction action, int step, int track) {
    CFileVelDoc* doc = GetDocument();
    const PaneMetrics m = Metrics();
    if (!doc || m.lh <= 0)
        return;
    const int p = TopRow();
    const int last = std::max(0, doc->rowCount - 1);
    const int row = VerticalTarget(action, p, step, VerticalPage(m.height, m.lh), last, track);
    doc->SetTopLine(GetParentFrame(), row);
}

void CFileVelView::HScroll(ScrollAction action, int track) {
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int pos = HorizontalTarget(action, HorzPos(), settings_.HScrollMax, track);
    if (settings_.HSyncScroll) {
        doc->horzPos = pos;
        doc->UpdateAllViews(nullptr, ViewHint::ApplyHorzPos, GetParentFrame());
        doc->UpdateAllViews(nullptr, ViewHint::RepaintNow, GetParentFrame());
    } else {
        SetHorizontalPosition(pos);
        Redraw();
        viewport()->repaint();
    }
}

void CFileVelView::SetDocumentTitle() {
    CFileVelDoc* doc = GetDocument();
    if (doc)
        doc->SetTitle(AbbreviatePath(doc->FirstPath(), 80, true) +
                      (doc->SideModified(Side::Left) ? "*" : "") + "  -  " +
                      AbbreviatePath(doc->SecondPath(), 80, true) +
                      (doc->SideModified(Side::Right) ? "*" : ""));
}

void CFileVelView::ResetScrollBars() {
    CFileVelDoc* doc = GetDocument();
    const int rows = doc ? doc->rowCount : 0;
    QScrollBar* h = horizontalScrollBar();
    {
        const QSignalBlocker block(h);
        h->setRange(0, std::max(settings_.HScrollMax, 0));
        h->setPageStep(16);
        h->setValue(0);
    }
    QScrollBar* v = verticalScrollBar();
    const QSignalBlocker block(v);
    // The range of maximum rows + 14 with a page of 16: every row can be the top row.
    v->setRange(0, std::max(rows - 1, 0));
    v->setPageStep(16);
    v->setValue(0);
}

void CFileVelView::OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame) {
    Redraw();
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int firstCount = doc->SideRowCount(Side::Left);
    switch (hint) {
    case ViewHint::NewResult:
        if (!sender) {
            SetDocumentTitle();
            ResetScrollBars();
        }
        break;
    case ViewHint::ScrollToTop:
        if (AddressedTo(frame)) {
            if (doc->topRow < firstCount)
                SetVerticalPosition(doc->topRow);
            Redraw();
        }
        break;
    case ViewHint::RepaintNow:
        if (AddressedTo(frame))
            viewport()->repaint();
        break;
    case ViewHint::ApplyHorzPos:
        if (AddressedTo(frame)) {
            if (doc->topRow < firstCount)
                SetHorizontalPosition(doc->horzPos);
            Redraw();
        }
        break;
    case ViewHint::RowsChanged:
        if (!AddressedTo(frame)) {
            doc->topRow = TopRow();
            doc->horzPos = HorzPos();
            Redraw();
        }
        break;
    case ViewHint::RememberTop:
        if (!AddressedTo(frame))
            rememberedTop_ = TopRow();
        break;
    case ViewHint::RestoreTop:
        if (!AddressedTo(frame) && rememberedTop_ < firstCount)
            doc->SetTopLine(GetParentFrame(), rememberedTop_);
        break;
    default:
        break;
    }
}

void CFileVelView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (CFileVelDoc* doc = GetDocument()) {
        doc->ClearBookmarks();
        doc->topRow = 0;
        doc->horzPos = 0;
    }
    Redraw();
    setAcceptDrops(true);
}

void CFileVelView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Redraw();
}

void CFileVelView1::OnInitialUpdate() {
    CFileVelView::OnInitialUpdate();
    auto* frame = dynamic_cast<CFileChildFrame*>(GetParentFrame());
    CDocument* doc = CView::GetDocument();
    if (frame && doc && doc->GetDocTemplate())
        frame->RestoreShowState(doc->GetDocTemplate()->GetDocuments().size() == 1);
}

} // namespace vel

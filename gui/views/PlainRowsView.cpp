#include "gui/views/PlainRowsView.h"

#include "core/settings/Settings.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/QtText.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

namespace vel {

CPlainRowsView::CPlainRowsView(const VelSettings& settings, Side side, QWidget* parent)
    : QAbstractScrollArea(parent), settings_(settings), side_(side) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (CComVelDoc* doc = ComDoc())
            if (doc->topRow != value)
                doc->SetTopLine(GetParentFrame(), value);
        viewport()->update();
    });
}

CComVelDoc* CPlainRowsView::ComDoc() const {
    return dynamic_cast<CComVelDoc*>(GetDocument());
}

int CPlainRowsView::RowCount() const {
    CComVelDoc* doc = ComDoc();
    return doc ? doc->rowCount : 0;
}

int CPlainRowsView::TopRow() const {
    return verticalScrollBar()->value();
}

int CPlainRowsView::LineHeight() const {
    return std::max(fontMetrics().height(), 1);
}

bool CPlainRowsView::AddressedTo(CMDIChildWnd* frame) const {
    return !frame || frame == GetParentFrame();
}

void CPlainRowsView::ScrollTo(int row) {
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker block(bar);
    bar->setValue(row);
    viewport()->update();
}

void CPlainRowsView::UpdateScrollRange() {
    const int visible = std::max(viewport()->height() / LineHeight(), 1);
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker block(bar);
    bar->setRange(0, std::max(RowCount() - 1, 0));
    bar->setPageStep(visible);
}

void CPlainRowsView::OnUpdate(CView*, ViewHint hint, CMDIChildWnd* frame) {
    CComVelDoc* doc = ComDoc();
    switch (hint) {
    case ViewHint::ScrollToTop:
        if (AddressedTo(frame) && doc)
            ScrollTo(doc->topRow);
        break;
    case ViewHint::RememberTop:
        rememberedRow_ = TopRow();
        break;
    case ViewHint::RestoreTop:
        if (rememberedRow_ < RowCount())
            ScrollTo(rememberedRow_);
        break;
    case ViewHint::RepaintNow:
    case ViewHint::ApplyHorzPos:
        if (AddressedTo(frame))
            viewport()->update();
        break;
    default:
        UpdateScrollRange();
        viewport()->update();
    }
}

void CPlainRowsView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), ColorFromRef(settings_.None));
    const int lh = LineHeight();
    const int count = RowCount();
    p.setPen(ColorFromRef(settings_.Text));
    for (int row = TopRow(), y = 0; row < count && y < viewport()->height(); ++row, y += lh) {
        const QRect line(0, y, viewport()->width(), lh);
        p.fillRect(line, ColorFromRef(RowColor(row)));
        p.drawText(line.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ToQt(RowText(row)));
    }
}

void CPlainRowsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CPlainRowsView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CPlainRowsView::dropEvent(QDropEvent* event) {
    CComVelDoc* doc = ComDoc();
    std::string paths[2];
    int count = 0;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && count < 2)
            paths[count++] = FromQt(url.toLocalFile());
    if (doc && count > 0) {
        event->acceptProposedAction();
        doc->CompareDropped(count, paths[0], paths[1], side_);
    }
}

} // namespace vel

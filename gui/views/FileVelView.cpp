#include "gui/views/FileVelView.h"

#include "core/settings/Settings.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/frames/CompareChildFrame.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/DocTemplate.h"

#include <QPainter>

#include <cstdio>

namespace vel {

std::uint32_t FileRowColor(const VelSettings& s, int status) {
    switch (status) {
    case kRowSame:
        return s.Same;
    case kRowOnly1:
        return s.Def1;
    case kRowOnly2:
        return s.Def2;
    case kRowGhost:
        return s.Move;
    default:
        return s.None;
    }
}

CFileVelView::CFileVelView(const VelSettings& settings, int side, QWidget* parent)
    : CPlainRowsView(settings, side, parent) {}

CFileVelDoc* CFileVelView::GetDocument() const {
    return dynamic_cast<CFileVelDoc*>(CView::GetDocument());
}

std::string CFileVelView::RowText(int row) const {
    const CFileVelDoc* doc = GetDocument();
    if (!doc)
        return std::string();
    const ResultRow& r = doc->Row(Side(), row);
    if (r.status < 0 && r.status != kRowGhost)
        return std::string();
    char number[16];
    std::snprintf(number, sizeof number, "%6d ", r.lineNo);
    std::string text = number;
    if (r.text)
        text.append(r.text, static_cast<std::size_t>(r.length));
    return text;
}

std::uint32_t CFileVelView::RowColor(int row) const {
    const CFileVelDoc* doc = GetDocument();
    return doc ? FileRowColor(settings_, doc->Row(Side(), row).status) : settings_.None;
}

void CFileVelView1::OnInitialUpdate() {
    CFileVelView::OnInitialUpdate();
    auto* frame = dynamic_cast<CFileChildFrame*>(GetParentFrame());
    CDocument* doc = CView::GetDocument();
    if (frame && doc && doc->GetDocTemplate())
        frame->RestoreShowState(doc->GetDocTemplate()->GetDocuments().size() == 1);
}

CTotalView::CTotalView(const VelSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {}

void CTotalView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(settings_.Back));
    auto* doc = dynamic_cast<CFileVelDoc*>(GetDocument());
    const int rows = doc ? doc->rowCount : 0;
    if (rows <= 0 || height() <= 0)
        return;
    const int half = width() / 2;
    for (int y = 0; y < height(); ++y) {
        const int row = static_cast<int>(static_cast<long long>(y) * rows / height());
        p.setPen(ColorFromRef(FileRowColor(settings_, doc->Row(1, row).status)));
        p.drawLine(2, y, half - 1, y);
        p.setPen(ColorFromRef(FileRowColor(settings_, doc->Row(2, row).status)));
        p.drawLine(half + 1, y, width() - 3, y);
    }
}

} // namespace vel

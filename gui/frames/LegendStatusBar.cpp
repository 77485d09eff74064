#include "gui/frames/LegendStatusBar.h"

#include "core/settings/Settings.h"
#include "core/settings/StateColor.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"

#include <QColor>
#include <QLabel>
#include <QPainter>

namespace vel {

QColor ColorFromRef(std::uint32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

namespace {

constexpr int kRightMargin = 6;

struct LegendSpec {
    int id;
    const char* text;
};
const LegendSpec kLegend[5] = {
    {ID_INDICATOR_SAME, "  Same  "}, {ID_INDICATOR_DEF1, " Def. 1 "},
    {ID_INDICATOR_DEF2, " Def. 2 "}, {ID_INDICATOR_NONE, "  None  "},
    {ID_INDICATOR_MOVE, "  Move  "},
};

// One legend pane: filled with its colour, its text centred one pixel down.
class LegendPane : public QWidget {
public:
    LegendPane(const CLegendStatusBar& bar, int pane, QString text, QWidget* parent)
        : QWidget(parent), bar_(bar), pane_(pane), text_(std::move(text)) {
        setMinimumWidth(fontMetrics().horizontalAdvance(text_) + 8);
    }
    QSize sizeHint() const override { return QSize(minimumWidth(), fontMetrics().height() + 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), ColorFromRef(bar_.LegendColor(pane_)));
        p.setPen(ColorFromRef(bar_.LegendColor(0)));
        p.drawText(rect().translated(0, 1), Qt::AlignHCenter | Qt::AlignVCenter, text_);
    }

private:
    const CLegendStatusBar& bar_;
    int pane_;
    QString text_;
};

} // namespace

CLegendStatusBar::CLegendStatusBar(const VelSettings& settings, QWidget* parent)
    : QStatusBar(parent), settings_(settings), pane0_(new QLabel(VelTr("Ready"), this)),
      state_(new QLabel(this)), read_(new QLabel(this)) {
    setSizeGripEnabled(false);
    // Room right of the state text, which would otherwise end on the window's edge,
    // where the frame takes its last pixels.
    setContentsMargins(0, 0, kRightMargin, 0);
    addWidget(pane0_, 1);
    read_->setObjectName(QStringLiteral("readInfo"));
    addPermanentWidget(read_);
    for (int i = 0; i < 5; ++i) {
        legend_[i] = new LegendPane(*this, i + 1, VelTr(kLegend[i].text), this);
        addPermanentWidget(legend_[i]);
    }
    // 32 blanks in English, 30 in Japanese: the width the state texts need.
    state_->setMinimumWidth(
        fontMetrics().horizontalAdvance(VelTr("                                ")) + 4);
    addPermanentWidget(state_);
}

void CLegendStatusBar::SetReadText(const QString& text) {
    if (read_->text() != text)
        read_->setText(text);
}

QString CLegendStatusBar::ReadText() const {
    return read_->text();
}

int CLegendStatusBar::PaneId(int pane) {
    if (pane >= 1 && pane <= 5)
        return kLegend[pane - 1].id;
    return pane == 6 ? ID_INDICATOR_STATE : 0;
}

std::uint32_t CLegendStatusBar::LegendColor(int pane) const {
    // Panes 1 to 5 show the row states in their order; pane 0's text has the text colour.
    if (pane >= 1 && pane <= 5)
        return StateColor(settings_, static_cast<RowState>(pane - 1));
    return settings_.Text;
}

void CLegendStatusBar::SetPaneText(int pane, const QString& text) {
    if (pane == 0)
        pane0_->setText(text);
    else if (pane == 6)
        state_->setText(text);
}

QString CLegendStatusBar::GetPaneText(int pane) const {
    if (pane == 0)
        return pane0_->text();
    if (pane == 6)
        return state_->text();
    if (pane >= 1 && pane <= 5)
        return VelTr(kLegend[pane - 1].text);
    return QString();
}

} // namespace vel

#include "gui/frames/LegendStatusBar.h"

#include "core/settings/Settings.h"
#include "core/settings/StateColor.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"

#include <QColor>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace vel {

QColor ColorFromRef(std::uint32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

namespace {

constexpr int kRightMargin = 6;
// The status bar's own layout: the message is drawn from 6 pixels in to 2 pixels before
// the first permanent pane, and the panes stand 6 pixels apart.
constexpr int kMessageLeft = 6;
constexpr int kMessageGap = 2;
constexpr int kPaneSpacing = 6;
// Room after the message's last character.
constexpr int kMessageSlack = 4;
// Between the two sides' parts of the read text.
const QString kSideSeparator = QStringLiteral("  ");
const QString kSecondSide = QStringLiteral("[2] ");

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

// The one-line text of `text` in `width` pixels: whole when it fits, else cut short at
// its end with "...".
QString Fit(const QFontMetrics& fm, const QString& text, int width) {
    return fm.horizontalAdvance(text) <= width
               ? text
               : fm.elidedText(text, Qt::ElideRight, std::max(width, 0));
}

} // namespace

// What the two files were read as ("[1] ...  [2] ..."): whole while it fits, else each
// side's part cut short, so that the second side stays in sight; the whole text is the
// tooltip. It asks for the width of the whole text and can shrink to nothing.
class ReadPane : public QWidget {
public:
    explicit ReadPane(QWidget* parent) : QWidget(parent) {}

    void SetText(const QString& text) {
        text_ = text;
        setToolTip(text);
        updateGeometry();
        update();
    }
    const QString& Text() const { return text_; }

    QString Shown() const {
        const QFontMetrics fm = fontMetrics();
        const int width = contentsRect().width();
        if (fm.horizontalAdvance(text_) <= width)
            return text_;
        const int split = text_.lastIndexOf(kSideSeparator + kSecondSide);
        if (split < 0)
            return Fit(fm, text_, width);
        const QString first = text_.left(split);
        const QString second = text_.mid(split + kSideSeparator.size());
        const int room = width - fm.horizontalAdvance(kSideSeparator);
        // Half the room each; a part that needs less leaves the rest to the other.
        const int half = room / 2;
        const int firstRoom = std::max(half, room - fm.horizontalAdvance(second));
        const QString shownFirst = Fit(fm, first, firstRoom);
        const QString shownSecond = Fit(fm, second, room - fm.horizontalAdvance(shownFirst));
        return shownFirst + kSideSeparator + shownSecond;
    }

    QSize sizeHint() const override {
        return QSize(fontMetrics().horizontalAdvance(text_), fontMetrics().height());
    }
    QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                   Shown());
    }

private:
    QString text_;
};

CLegendStatusBar::CLegendStatusBar(const VelSettings& settings, QWidget* parent)
    : QStatusBar(parent), settings_(settings), pane0_(new QLabel(VelTr("Ready"), this)),
      state_(new QLabel(this)), read_(new ReadPane(this)) {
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
    connect(this, &QStatusBar::messageChanged, this, [this] { FitReadPane(); });
}

void CLegendStatusBar::SetReadText(const QString& text) {
    if (read_->Text() == text)
        return;
    read_->SetText(text);
    FitReadPane();
}

QString CLegendStatusBar::ReadText() const {
    return read_->Text();
}

QString CLegendStatusBar::ShownReadText() const {
    return read_->Shown();
}

void CLegendStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    FitReadPane();
}

void CLegendStatusBar::FitReadPane() {
    // The message (a menu's help while one is shown, else pane 0's prompt) keeps the
    // room its text needs; the read pane has the rest, between the message and the
    // legend, which stand at their own widths.
    const QString message = currentMessage().isEmpty() ? pane0_->text() : currentMessage();
    int fixed = kRightMargin;
    for (QWidget* pane : {static_cast<QWidget*>(state_), legend_[0], legend_[1], legend_[2],
                          legend_[3], legend_[4]})
        fixed += std::max(pane->sizeHint().width(), pane->minimumWidth()) + kPaneSpacing;
    const int need =
        kMessageLeft + fontMetrics().horizontalAdvance(message) + kMessageSlack + kMessageGap;
    const int room = std::max(width() - fixed - need, 0);
    if (read_->maximumWidth() != room)
        read_->setMaximumWidth(room);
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
    if (pane == 0) {
        pane0_->setText(text);
        FitReadPane();
    } else if (pane == 6) {
        state_->setText(text);
        FitReadPane();
    }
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

#pragma once
// The main window's status bar: pane 0 for prompts and the pending first path, panes
// 1 to 5 a colour legend of the row states painted in the current colours, pane 6 the
// state text of the active comparison. Before the legend, what the two files of the
// active file comparison were read as: that pane gives way to the message (a prompt, a
// menu's help), each side's part cut short with "...", the whole text in its tooltip.

#include <QStatusBar>

#include <cstdint>
#include <functional>

class QLabel;

namespace vel {

struct VelSettings;
class ReadPane;

class CLegendStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPaneCount = 7;
    explicit CLegendStatusBar(const VelSettings& settings, QWidget* parent = nullptr);

    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    // The indicator id of a pane (0 for the separator pane 0).
    static int PaneId(int pane);
    // The colour a legend pane (1..5) is filled with, read from the settings now.
    std::uint32_t LegendColor(int pane) const;
    // The character sets, line ends and byte-order marks the two sides were read with.
    void SetReadText(const QString& text);
    QString ReadText() const;
    // The read text as it is drawn at the pane's present width.
    QString ShownReadText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives the read pane the room the message leaves it.
    void FitReadPane();

    const VelSettings& settings_;
    QLabel* pane0_;
    QLabel* state_;
    ReadPane* read_;
    QWidget* legend_[5];
};

// 0x00BBGGRR as a colour.
class QColor ColorFromRef(std::uint32_t colorRef);

} // namespace vel

#pragma once
// The read-only two-line box of Compare Lines. It paints its own background under the
// text: every column of the difference flags that is set is filled in `Def1` on the
// first line and in `Def2` on the second (each line by its own flags when the lines
// were aligned), the rest in `Same`, and each line's end is
// drawn as a picture (the letters of CR LF, CR or LF with a return arrow) in the two
// columns after the text. The cells follow the text when it scrolls sideways.

#include "core/text/LineDiffFlags.h"

#include <QColor>
#include <QPlainTextEdit>

namespace vel {

struct LineDiffColors {
    QColor text, same, def1, def2;
};

class CLineDiffEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CLineDiffEdit(QWidget* parent = nullptr);

    // The two lines as shown; each gets two blanks where its line-end picture stands.
    void SetLines(const QString& line1, const QString& line2);
    // The flags and line-end kinds (0 none, 1 CR LF, 2 CR, 3 LF) of the two lines.
    void SetDiff(LineDiffFlags flags, int breakKind1, int breakKind2);
    void SetColors(const LineDiffColors& colors);
    // Tab stops every `tabCount` columns, as the flags expanded them.
    void SetTabCount(int tabCount);

    // Width of one column ("W" in the box's font) and the box's two text rows in
    // viewport coordinates, as painted.
    qreal ColumnWidth() const;
    QRectF LineBand(int line) const;
    // Where column `column` of line `line` (1 or 2) is painted in the viewport.
    QRectF CellRect(int line, int column) const;

    const LineDiffFlags& Flags() const { return flags_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void PaintCells(class QPainter& p) const;
    void PaintLineEnds(class QPainter& p) const;

    LineDiffFlags flags_;
    int breakKind_[2] = {0, 0};
    LineDiffColors colors_;
};

// Draws the picture of a line end (1 CR LF, 2 CR, 3 LF) into `rect`: the letters of
// the kind above a return arrow. Nothing for any other kind.
void DrawLineEndPicture(class QPainter& p, const QRectF& rect, int kind);

} // namespace vel

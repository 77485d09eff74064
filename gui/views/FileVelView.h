#pragma once
// The two text panes of a file comparison (first file left or on top, second file
// right or below) and the overview strip beside them.

#include "gui/views/PlainRowsView.h"

namespace vel {

class CFileVelDoc;

class CFileVelView : public CPlainRowsView {
    Q_OBJECT
public:
    CFileVelView(const VelSettings& settings, int side, QWidget* parent);
    CFileVelDoc* GetDocument() const;

protected:
    std::string RowText(int row) const override;
    std::uint32_t RowColor(int row) const override;
};

class CFileVelView1 : public CFileVelView {
    Q_OBJECT
public:
    CFileVelView1(const VelSettings& settings, QWidget* parent)
        : CFileVelView(settings, 1, parent) {}
    // The first pane's first showing restores the window's maximised state.
    void OnInitialUpdate() override;
};

class CFileVelView2 : public CFileVelView {
    Q_OBJECT
public:
    CFileVelView2(const VelSettings& settings, QWidget* parent)
        : CFileVelView(settings, 2, parent) {}
};

// The overview strip: the whole comparison squeezed into the strip's height, one
// colour per row state.
class CTotalView : public QWidget, public CView {
    Q_OBJECT
public:
    CTotalView(const VelSettings& settings, QWidget* parent);
    QWidget* GetWidget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const VelSettings& settings_;
};

// The colour of a row state of a file comparison (0x00BBGGRR).
std::uint32_t FileRowColor(const VelSettings& settings, int status);

} // namespace vel

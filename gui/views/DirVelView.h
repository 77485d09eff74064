#pragma once
// The two list panes of a folder comparison: one entry name per row in the state
// colours.

#include "gui/views/PlainRowsView.h"

namespace vel {

class CDirVelView : public CPlainRowsView {
    Q_OBJECT
public:
    CDirVelView(const VelSettings& settings, int side, QWidget* parent)
        : CPlainRowsView(settings, side, parent) {}

protected:
    std::string RowText(int row) const override;
    std::uint32_t RowColor(int row) const override;
};

class CDirVelView1 : public CDirVelView {
    Q_OBJECT
public:
    CDirVelView1(const VelSettings& settings, QWidget* parent) : CDirVelView(settings, 1, parent) {}
};

class CDirVelView2 : public CDirVelView {
    Q_OBJECT
public:
    CDirVelView2(const VelSettings& settings, QWidget* parent) : CDirVelView(settings, 2, parent) {}
};

} // namespace vel

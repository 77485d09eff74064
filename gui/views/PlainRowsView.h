#pragma once
// A pane that lists its document's rows one per line in the state colours, with the
// vertical position shared by the panes of one window through the document's top row.
// It answers the update hints; the full drawing of each kind of pane builds on it.

#include "core/Side.h"
#include "gui/framework/View.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <string>

namespace vel {

class CComVelDoc;
struct VelSettings;

class CPlainRowsView : public QAbstractScrollArea, public CView {
    Q_OBJECT
public:
    CPlainRowsView(const VelSettings& settings, Side side, QWidget* parent);

    QWidget* GetWidget() override { return this; }
    void OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame) override;
    Side GetSide() const { return side_; }
    int TopRow() const;
    int LineHeight() const;

protected:
    virtual int RowCount() const;
    // Text (internal code page) and colour status of one row of this side.
    virtual std::string RowText(int row) const = 0;
    // 0x00BBGGRR background of one row.
    virtual std::uint32_t RowColor(int row) const = 0;
    CComVelDoc* ComDoc() const;
    // Drops on the pane open a comparison with the other side's path.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void UpdateScrollRange();

    const VelSettings& settings_;

private:
    bool AddressedTo(CMDIChildWnd* frame) const;
    void ScrollTo(int row);

    Side side_;
    int rememberedRow_ = 0;
};

} // namespace vel

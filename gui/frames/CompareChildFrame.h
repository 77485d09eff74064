#pragma once
// The child windows of the two kinds of comparison. A file window holds the overview
// strip and, in a locked outer splitter beside it, the inner splitter with the two
// text panes (side by side, or one above the other with HSplit); a folder window holds
// one splitter with the two list panes. Both keep the first pane's share of the width
// when resized and centre the bar on "Center Splitter".

#include "gui/framework/ChildFrame.h"

#include <functional>

class QSplitter;

namespace vel {

class CLockSplitterWnd;
class CView;
class ProfileStore;
struct VelSettings;

// Width of column 0 after "Center Splitter": LeftViewRatio x (W - margin) / 100, at
// least 16. The file window's margin is 14, the folder window's 10.
int CenterSplitterColumn(int leftViewRatio, int splitterWidth, int margin);
// Width of column 0 after a resize that keeps the proportion c / W at the new width.
int KeepProportionColumn(int newWidth, int column0, int oldWidth);

class CCompareChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    // The views are made by the given factory: for file comparisons 0 the overview
    // strip, 1 and 2 the panes; for folder comparisons 1 and 2 the panes.
    using ViewFactory = std::function<CView*(int which, QWidget* parent)>;
    CCompareChildFrame(VelSettings& settings, ProfileStore& store, ViewFactory makeView);
    QSplitter* PaneSplitter() const { return panes_; }
    void OnCenterSplitter();
    // A new window opens maximised while its size settings hold their defaults (the
    // user never chose a size): the default size would show a few rows of a few columns
    // on a large screen. Un-maximising gives that size.
    bool OpensMaximised() const override { return HoldsDefaultSize(); }

protected:
    // Sets column 0 of the pane splitter to `width` pixels, the rest to column 1.
    void SetColumn0(int width);
    // The two panes, in order, in the pane splitter, which never collapses one.
    void PutPanes(CView* first, CView* second);
    // The frame and the sub-window that holds it at their first size (InitialSize),
    // with the frame's icon, and the children laid out at it.
    void TakeInitialSize();
    // Margin of "Center Splitter" and how much of the client width the pane splitter
    // does not get when the proportion is kept.
    virtual int CenterMargin() const = 0;
    virtual int ResizeInset() const = 0;
    void resizeEvent(QResizeEvent* event) override;
    // Lays the frame's own children out at the new size.
    virtual void LayoutChildren() = 0;
    // True when the window's width and height settings are their defaults.
    virtual bool HoldsDefaultSize() const = 0;

    VelSettings& settings_;
    ProfileStore& store_;
    ViewFactory makeView_;
    QSplitter* panes_ = nullptr;
};

class CFileChildFrame : public CCompareChildFrame {
    Q_OBJECT
public:
    CFileChildFrame(VelSettings& settings, ProfileStore& store, ViewFactory makeView);

    bool OnCreateClient(CDocument& doc) override;
    void OnFrameCreated() override;
    QSize InitialSize() const override;
    void OnClosing() override;
    // When the first pane is first shown: maximise the window if the last file window
    // was closed maximised (PosChild showcmd) and this is the only file comparison.
    void RestoreShowState(bool onlyFileComparison);
    CLockSplitterWnd* OuterSplitter() const { return outer_; }

protected:
    int CenterMargin() const override { return 14; }
    int ResizeInset() const override { return 38; }
    void LayoutChildren() override;
    bool HoldsDefaultSize() const override;

private:
    CLockSplitterWnd* outer_ = nullptr;
};

class CDirChildFrame : public CCompareChildFrame {
    Q_OBJECT
public:
    CDirChildFrame(VelSettings& settings, ProfileStore& store, ViewFactory makeView);

    bool OnCreateClient(CDocument& doc) override;
    void OnFrameCreated() override;
    QSize InitialSize() const override;

protected:
    int CenterMargin() const override { return 10; }
    int ResizeInset() const override { return 0; }
    void LayoutChildren() override;
    bool HoldsDefaultSize() const override;
};

} // namespace vel

#pragma once
// The modal progress window of a running comparison: a Cancel button and a bar, lying
// over the main window's status bar. It starts the document's worker, receives the
// worker's posted progress and end, hands the end to the document under the comparison
// lock and closes. Cancel asks "Really Abort?" and never closes while the worker runs.

#include "platform/QtPostTarget.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace vel {

class CComVelDoc;

class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    // `statusBar`: the window the dialog lies over (may be null: then it is centred).
    CProgressDlg(CComVelDoc& doc, QWidget* parent, QWidget* statusBar);
    ~CProgressDlg() override;

    int DoModal();
    void OnCancel();
    QProgressBar* ProgressBar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The designed size in pixels (249 x 11 dialog units; the Cancel button 52 wide).
    static QSize DesignSize(const QFontMetrics& fm);
    static int DesignCancelWidth(const QFontMetrics& fm);
    // Dialog and bar widths for a status bar of the given (outer) screen rectangle.
    struct Layout {
        QRect dialog;
        int barWidth;
    };
    static Layout LayoutOver(const QRect& statusBar, QSize design, int cancelWidth);

    void reject() override { OnCancel(); }

    // True while a progress window receives a running comparison's messages (the
    // document is being written then).
    static bool IsComparing();
    // True once the user confirmed the abort of the comparison that runs or last ran.
    static bool AbortRequested();

signals:
    void progressed(int percent);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void OnInitDialog();
    void OnCompareDone(std::intptr_t wParam, std::intptr_t lParam);

    CComVelDoc& doc_;
    QWidget* statusBar_;
    QtPostTarget target_;
    QPushButton* cancel_;
    QProgressBar* bar_;
    bool abortQuestion_ = false;
    bool mayClose_ = false;
};

} // namespace vel

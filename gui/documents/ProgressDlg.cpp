#include "gui/documents/ProgressDlg.h"

#include "gui/documents/ComVelDoc.h"
#include "gui/framework/Clock.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>

namespace vel {
namespace {
// The pause after a confirmed abort, in which the worker sees the flag.
constexpr std::chrono::milliseconds kAbortSettleTime{300};
} // namespace

CProgressDlg::CProgressDlg(CComVelDoc& doc, QWidget* parent, QWidget* statusBar)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), doc_(doc), statusBar_(statusBar),
      target_(this), cancel_(new QPushButton(VelTr("Cancel"), this)), bar_(new QProgressBar(this)) {
    setModal(true);
    setObjectName(QStringLiteral("progress155"));
    bar_->setTextVisible(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    const QSize design = DesignSize(fontMetrics());
    const int cancelWidth = DesignCancelWidth(fontMetrics());
    resize(design);
    cancel_->setGeometry(0, 0, cancelWidth, design.height());
    bar_->setGeometry(cancelWidth, 0, design.width() - cancelWidth, design.height());
}

CProgressDlg::~CProgressDlg() {
    // Nothing may be posted to a window that is gone.
    if (g_hwndProgress.get() == &target_)
        g_hwndProgress.set(nullptr);
}

QSize CProgressDlg::DesignSize(const QFontMetrics& fm) {
    return QSize(249 * fm.averageCharWidth() / 4, std::max(11 * fm.height() / 8, 18));
}

int CProgressDlg::DesignCancelWidth(const QFontMetrics& fm) {
    return 52 * fm.averageCharWidth() / 4;
}

CProgressDlg::Layout CProgressDlg::LayoutOver(const QRect& statusBar, QSize design,
                                              int cancelWidth) {
    const QRect r = statusBar.adjusted(1, 1, -1, -1);
    Layout out{QRect(QPoint(r.left() + 1, r.top()), design), design.width() - cancelWidth};
    const int a = r.width() - 32;
    if (a < design.width()) {
        out.dialog.setWidth(a);
        out.barWidth = r.width() - cancelWidth - 36;
    }
    return out;
}

int CProgressDlg::DoModal() {
    OnInitDialog();
    return exec();
}

bool CProgressDlg::IsComparing() {
    return g_hwndProgress.get() != nullptr;
}

bool CProgressDlg::AbortRequested() {
    return g_bAbortCompare.load();
}

void CProgressDlg::OnInitDialog() {
    g_bAbortCompare = false;
    bar_->setRange(0, 100);
    bar_->setValue(0);
    g_hwndProgress.set(&target_);
    if (statusBar_) {
        const QRect screenRect(statusBar_->mapToGlobal(QPoint(0, 0)), statusBar_->size());
        Layout l = LayoutOver(screenRect, size(), cancel_->width());
        resize(l.dialog.size());
        bar_->resize(std::max(l.barWidth, 0), bar_->height());
        move(l.dialog.topLeft());
    }
    if (!doc_.BeginCompareThread()) {
        // No end message will come: the document has been told that nothing was
        // compared, so the window closes by itself once it runs.
        g_hwndProgress.set(nullptr);
        QMetaObject::invokeMethod(
            this,
            [this] {
                doc_.OnCompareNotStarted();
                mayClose_ = true;
                accept();
            },
            Qt::QueuedConnection);
    }
}

void CProgressDlg::OnCancel() {
    abortQuestion_ = true;
    int answer = AfxMessageBox(VelTr("Really Abort?"), MB_OKCANCEL | MB_ICONQUESTION,
                               parentWidget(), QStringLiteral("Vel"));
    abortQuestion_ = false;
    if (answer == IDOK) {
        g_bAbortCompare = true;
        WaitFor(kAbortSettleTime);
    }
    // An end that arrived while the question was open has been handed to the
    // document already, and no other end will come: whatever the answer, the window
    // closes now, or it would stay up for good with the program taking no input.
    if (!g_hwndProgress.get()) {
        mayClose_ = true;
        accept();
    }
}

void CProgressDlg::OnCompareDone(std::intptr_t wParam, std::intptr_t) {
    JobEnd end = JobEndFromCode(wParam);
    // The abort was confirmed after the job had ended: the user asked for no result.
    if (end == JobEnd::Finished && g_bAbortCompare)
        end = JobEnd::Aborted;
    {
        std::lock_guard<std::mutex> lock(g_csCompare);
        doc_.OnCompareDone(end);
    }
    if (!abortQuestion_) {
        mayClose_ = true;
        accept();
    }
    g_hwndProgress.set(nullptr);
}

bool CProgressDlg::event(QEvent* e) {
    if (e->type() != AppMessageEvent::EventType())
        return QDialog::event(e);
    auto* m = static_cast<AppMessageEvent*>(e);
    // A second end message (the loader and the job may both report an abort) finds
    // the slot cleared and is dropped: the first one counts.
    if (g_hwndProgress.get() != &target_)
        return true;
    if (m->message == WM_APP_COMPARE_DONE) {
        OnCompareDone(m->wParam, m->lParam);
    } else if (m->message == WM_APP_COMPARE_PROGRESS) {
        bar_->setValue(std::min<int>(static_cast<int>(m->wParam), 100));
        doc_.OnCompareProgress(static_cast<int>(m->wParam));
        emit progressed(static_cast<int>(m->wParam));
    }
    return true;
}

void CProgressDlg::closeEvent(QCloseEvent* e) {
    if (mayClose_)
        e->accept();
    else
        e->ignore();
}

} // namespace vel

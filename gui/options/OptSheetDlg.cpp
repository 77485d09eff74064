#include "gui/options/OptSheetDlg.h"

#include "core/settings/SettingRanges.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/framework/QtText.h"
#include "gui/options/OptPage1.h"
#include "gui/options/OptPage2.h"
#include "gui/options/OptPage3.h"
#include "gui/options/OptPage4.h"
#include "gui/options/OptPage5.h"

#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vel {
namespace {
VelSettings InRange(const VelSettings& record) {
    VelSettings values = record;
    ClampSettingsToRanges(values);
    return values;
}
} // namespace

COptSheetDlg::COptSheetDlg(const VelSettings& record, QWidget* parent)
    : CDialog(parent), Values(InRange(record)), tabs_(new QTabWidget(this)) {
    setWindowTitle(VelTr("Set Option"));
    setObjectName(QStringLiteral("optionsSheet"));
    pages_[0] = new COptPage1(Values, tabs_);
    pages_[1] = new COptPage2(Values, tabs_);
    pages_[2] = new COptPage3(Values, tabs_);
    pages_[3] = new COptPage4(Values, tabs_);
    pages_[4] = new COptPage5(Values, tabs_);
    for (COptPage* page : pages_)
        tabs_->addTab(page, page->Caption());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(MakeOkCancelRow());
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { OnPageChanged(i); });
    // The pages turn from any control, as in a property sheet (a list box would take
    // Ctrl+Page Down as its own Page Down otherwise).
    const struct {
        QKeySequence key;
        int step;
    } turns[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                 {Qt::CTRL | Qt::Key_PageDown, 1},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                 {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& turn : turns) {
        auto* shortcut = new QShortcut(turn.key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = turn.step] {
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + kPageCount) % kPageCount);
        });
    }
}

COptPage1* COptSheetDlg::Comparing() const {
    return static_cast<COptPage1*>(pages_[0]);
}
COptPage2* COptSheetDlg::PathPage() const {
    return static_cast<COptPage2*>(pages_[1]);
}
COptPage3* COptSheetDlg::Design() const {
    return static_cast<COptPage3*>(pages_[2]);
}
COptPage4* COptSheetDlg::WindowPage() const {
    return static_cast<COptPage4*>(pages_[3]);
}
COptPage5* COptSheetDlg::PrintOut() const {
    return static_cast<COptPage5*>(pages_[4]);
}

bool COptSheetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowPage(0);
    return true;
}

void COptSheetDlg::DoDataExchange(CDataExchange& dx) {
    for (COptPage* page : pages_) {
        if (!page->UpdateData(dx.m_bSaveAndValidate, &dx.failedControl)) {
            dx.failed = true;
            return;
        }
    }
}

void COptSheetDlg::ShowPage(int index) {
    switching_ = true;
    tabs_->setCurrentIndex(index);
    shownPage_ = index;
    switching_ = false;
}

void COptSheetDlg::OnOK() {
    // The page on show is read first, as leaving it would; then the others in order,
    // each shown while it is read so that a prompt points at a visible control.
    const int shown = tabs_->currentIndex();
    if (!pages_[shown]->UpdateData(true))
        return;
    for (int i = 0; i < kPageCount; ++i) {
        if (i == shown)
            continue;
        ShowPage(i);
        if (!pages_[i]->UpdateData(true))
            return;
    }
    accept();
}

void COptSheetDlg::OnPageChanged(int index) {
    if (switching_)
        return;
    // Leaving a page reads it back while it is still on show, so that a prompt points
    // at a visible control; a failed check keeps it there.
    const int leaving = shownPage_;
    ShowPage(leaving);
    QWidget* failed = nullptr;
    if (!pages_[leaving]->UpdateData(true, &failed)) {
        if (failed)
            failed->setFocus();
        return;
    }
    ShowPage(index);
}

void AcceptOptionsSheet(const VelSettings& values, VelSettings& record, ProfileStore& store) {
    VelSettings accepted = record;
    CopySavedOptions(values, accepted);
    const AcceptResult changed = AcceptOptions(record, accepted);
    record = std::move(accepted);
    if (changed.viewFontChanged)
        record.ViewFontObject.reset();
    if (changed.printFontChanged)
        record.PrintFontObject.reset();
    SaveOptions(store, record);
}

void RedrawForNewOptions(const std::vector<CDocument*>& documents, QWidget* statusBar) {
    for (CDocument* d : documents)
        if (auto* doc = dynamic_cast<CComVelDoc*>(d))
            doc->RedrawForNewSettings();
    if (statusBar) {
        statusBar->update();
        for (QWidget* pane : statusBar->findChildren<QWidget*>())
            pane->update();
    }
}

} // namespace vel

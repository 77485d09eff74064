#pragma once
// "Set Option": the options sheet with its five pages over a working copy of the
// settings record. Nothing reaches the record before OK has passed every page's
// checks; Cancel leaves everything as it was.

#include "core/settings/Settings.h"
#include "gui/framework/Dialog.h"

#include <vector>

class QTabWidget;

namespace vel {

class CDocument;
class COptPage;
class COptPage1;
class COptPage2;
class COptPage3;
class COptPage4;
class COptPage5;
class ProfileStore;

class COptSheetDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 5;
    // The pages start from `record`, each value moved into its range.
    COptSheetDlg(const VelSettings& record, QWidget* parent = nullptr);

    // The working copy the pages edit.
    VelSettings Values;

    bool OnInitDialog() override;
    // Reads every page back; the first failed check shows its page, its prompt and
    // puts the caret into its control, and the sheet stays open.
    void OnOK() override;

    QTabWidget* Tabs() const { return tabs_; }
    COptPage* Page(int index) const { return pages_[index]; }
    COptPage1* Comparing() const;
    COptPage2* PathPage() const;
    COptPage3* Design() const;
    COptPage4* WindowPage() const;
    COptPage5* PrintOut() const;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnPageChanged(int index);
    void ShowPage(int index);

    QTabWidget* tabs_;
    COptPage* pages_[kPageCount];
    int shownPage_ = 0;
    bool switching_ = false;
};

// What OK does to the record: the sheet's values copied in, the column range repaired,
// the font objects whose values changed released, and the store written.
void AcceptOptionsSheet(const VelSettings& values, VelSettings& record, ProfileStore& store);
// Asks the open comparisons to draw again with the new options: folder comparisons
// with RememberTop, RowsChanged, SortAgain and RestoreTop, file comparisons with
// RowsChanged; then the status bar
// (its legend shows the colours).
void RedrawForNewOptions(const std::vector<CDocument*>& documents, QWidget* statusBar);

} // namespace vel

#pragma once
// "Set Compared Paths": the two paths of a request in two drop-aware boxes, each with
// a "Ref..." button that browses for a file or a folder.

#include "core/Side.h"
#include "gui/framework/Dialog.h"

#include <string>

namespace vel {

class CDropPathEdit;

class CComparePathsDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kMaxPath = 128;
    explicit CComparePathsDlg(QWidget* parent = nullptr);

    int FileMode = 0;    // 1: files; 0: folders
    int FocusSecond = 0; // 1: the caret starts in box 2
    PerSide<std::string> Paths;
    std::string BrowseStart;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnBrowse(Side box);
    CDropPathEdit* Box(Side box) const { return edits_[box]; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    PerSide<CDropPathEdit*> edits_;
};

} // namespace vel

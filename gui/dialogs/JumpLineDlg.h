#pragma once
// "Jump to Line Number": a line number of the first or the second file.

#include "gui/framework/Dialog.h"

#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace vel {

class CJumpLineDlg : public CDialog {
    Q_OBJECT
public:
    explicit CJumpLineDlg(QWidget* parent = nullptr);

    std::uint32_t LineNo = 1; // valid 1 to 4294967295
    int File = 0;             // 0 first, 1 second, -1 neither button set

    bool OnInitDialog() override;
    QLineEdit* NumberBox() const { return edit_; }
    QRadioButton* FileButton(int file) const { return file == 0 ? file1_ : file2_; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QRadioButton* file1_;
    QRadioButton* file2_;
    QLineEdit* edit_;
};

} // namespace vel

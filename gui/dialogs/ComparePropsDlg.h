#pragma once
// "Compare Properties": the file-system properties of the two sides of a comparison
// next to each other (size, creation, update and access time, attributes, folder),
// one line per side, and the result counters. Read-only; OK or Esc closes it.

#include "core/folders/PropertyTexts.h"
#include "gui/framework/Dialog.h"

#include <functional>
#include <map>

class QLineEdit;

namespace vel {

class CDocument;

class CComparePropsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CComparePropsDlg(QWidget* parent = nullptr);

    // Filled by the command that opens the dialog; nothing is read back.
    PropertyTexts Texts;

    bool OnInitDialog() override;
    // The text shown by control `id` (1021 .. 1066).
    QString FieldText(int id) const;
    QLineEdit* FolderBox(Side side) const;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void SetField(int id, const std::string& text);
    std::map<int, QWidget*> fields_;
};

// Runs the dialog modally; a test may answer instead (an empty runner: the real one).
using ComparePropsRunner = std::function<void(CComparePropsDlg& dialog)>;
ComparePropsRunner SetComparePropsRunner(ComparePropsRunner runner);
void ShowCompareProperties(const PropertyTexts& texts, QWidget* parent);

// Compare Properties of a whole comparison: the two folders of a folder comparison,
// the two files of a file comparison. False for any other document.
bool ShowDocumentProperties(CDocument* doc, QWidget* parent);

} // namespace vel

#pragma once
// "Line Filters": the list of regular expressions that leave lines, or parts of lines,
// out of a text comparison. Each entry is edited in the two boxes below the list; OK
// checks every expression and, on the first that does not compile, shows the engine's
// message, selects the entry and puts the caret where the engine stopped, and the
// dialog stays open with nothing taken over.

#include "core/text/LineFilters.h"
#include "gui/framework/Dialog.h"

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vel {

class CLineFilterEditDlg : public CDialog {
    Q_OBJECT
public:
    explicit CLineFilterEditDlg(QWidget* parent = nullptr);

    // In: the entries shown. Out on OK: the entries as edited, those with an empty
    // expression left out. Expressions in UTF-8.
    std::vector<LineFilter> Filters;

    bool OnInitDialog() override;
    void OnOK() override;

    // "Add" appends an entry that ignores matching lines and puts the caret into its
    // expression; "Remove" and the moves act on the selected entry.
    void OnAdd();
    void OnRemove();
    void OnMove(int step);

    QTreeWidget* List() const { return list_; }
    QComboBox* KindBox() const { return kind_; }
    QLineEdit* PatternBox() const { return pattern_; }

    // The text of a kind as the list and the kind box show it.
    static QString KindText(LineFilterKind kind);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    // The controls in their places (OK and Cancel above the list's buttons), and what
    // each one does.
    void LayOut(QPushButton* add);
    void Wire(QPushButton* add);
    void Fill();
    void ShowCurrent();
    void UpdateButtons();
    void AddRow(const LineFilter& filter, int at);
    // The entries of the list, the empty ones left out; `rows` gets each one's row.
    std::vector<LineFilter> Entries(std::vector<int>* rows = nullptr) const;
    // Selects a row and puts the caret into its expression at a byte offset.
    void PointAt(int row, std::size_t offset);

    QTreeWidget* list_;
    QComboBox* kind_;
    QLineEdit* pattern_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
};

// The stored list of the settings record (internal code page) as entries in UTF-8,
// and back.
std::vector<LineFilter> LineFiltersOfSetting(const std::string& stored);
std::string LineFiltersSetting(const std::vector<LineFilter>& filters);
// The message for an expression that does not compile: the entry's number, the
// engine's message and the character at which it stopped.
QString LineFilterErrorText(const LineFilterError& error, const std::vector<LineFilter>& filters);
// The number of characters before a byte offset in a UTF-8 text (an offset inside a
// character counts from that character's start).
int CharsBefore(const std::string& utf8, std::size_t offset);

} // namespace vel

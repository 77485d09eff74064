#pragma once
// The rows of one folder pane as a Qt item model. It stores nothing per row: the row
// count is taken when the rows are rebuilt, and every text is made when it is asked
// for, from the document's record of this side for the display row.

#include "core/Side.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>

namespace vel {

class CDirVelDoc;
struct CDirItem;

class DirRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;

    // The document is asked for at every use: the pane's, or null once the pane has
    // left its document (a closing window may still paint).
    using DocumentOf = std::function<const CDirVelDoc*()>;
    DirRowsModel(Side side, DocumentOf document, QObject* parent);
    // Takes the document's display order afresh (every row, no state kept).
    void Rebuild();
    // The document's display order has changed: the rows keep their positions (and
    // their selection), only what they show is new.
    void TakeOverOrder();
    // Runs `reorder`, which changes the document's display order, and lets the
    // selection and current row follow their entries to their new positions.
    void ReorderKeepingEntries(const std::function<void()>& reorder);

    // This side's record of display row `row`; null when there is none.
    const CDirItem* Record(int row) const;
    // The text of a cell in the internal code page ("" for a placeholder).
    std::string CellText(int row, int column) const;
    // The same as the pane draws it: a control character of a name (a newline, an ESC)
    // as its picture, so that the name is not taken for another one.
    std::string ShownText(int row, int column) const;
    static QString ColumnTitle(int column);
    // Tree mode: the depth of a row, and its expander (0 none, 1 closed, 2 open).
    bool TreeMode() const;
    int Depth(int row) const;
    int ExpanderState(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Side side_;
    int rows_ = 0;
    DocumentOf document_;
};

} // namespace vel

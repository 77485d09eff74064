#include "gui/views/DirRowsModel.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirItem.h"
#include "core/folders/DirTexts.h"
#include "core/text/VisibleText.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/framework/QtText.h"

#include <utility>
#include <vector>

namespace vel {

DirRowsModel::DirRowsModel(Side side, DocumentOf document, QObject* parent)
    : QAbstractTableModel(parent), side_(side), document_(std::move(document)) {}

void DirRowsModel::Rebuild() {
    const CDirVelDoc* doc = document_();
    beginResetModel();
    rows_ = doc ? static_cast<int>(doc->DisplayOrder().size()) : 0;
    endResetModel();
}

void DirRowsModel::TakeOverOrder() {
    const CDirVelDoc* doc = document_();
    const int rows = doc ? static_cast<int>(doc->DisplayOrder().size()) : 0;
    if (rows != rows_) {
        Rebuild();
        return;
    }
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void DirRowsModel::ReorderKeepingEntries(const std::function<void()>& reorder) {
    const CDirVelDoc* doc = document_();
    if (!doc) {
        reorder();
        return;
    }
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    for (const QModelIndex& index : before)
        entries.push_back(doc->IndexOf(index.row()));
    reorder();
    const std::vector<int>& order = doc->DisplayOrder();
    QModelIndexList after;
    if (!before.isEmpty()) {
        std::vector<int> rowOf(order.size() + 1, -1);
        for (std::size_t r = 0; r < order.size(); ++r)
            if (order[r] >= 0 && std::size_t(order[r]) < rowOf.size())
                rowOf[std::size_t(order[r])] = static_cast<int>(r);
        for (int i = 0; i < before.size(); ++i) {
            const int entry = entries[std::size_t(i)];
            const int row =
                entry >= 0 && std::size_t(entry) < rowOf.size() ? rowOf[std::size_t(entry)] : -1;
            after.push_back(row >= 0 ? index(row, before[i].column()) : QModelIndex());
        }
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

const CDirItem* DirRowsModel::Record(int row) const {
    const CDirVelDoc* doc = document_();
    if (!doc || row < 0 || row >= rows_)
        return nullptr;
    const int entry = doc->IndexOf(row);
    const std::vector<CDirItem>& list = doc->Data().items[side_];
    if (entry < 0 || std::size_t(entry) >= list.size())
        return nullptr;
    return &list[std::size_t(entry)];
}

std::string DirRowsModel::CellText(int row, int column) const {
    const CDirItem* item = Record(row);
    return item ? DirCellText(*item, column, side_) : std::string();
}

std::string DirRowsModel::ShownText(int row, int column) const {
    return VisibleText(CellText(row, column));
}

bool DirRowsModel::TreeMode() const {
    const CDirVelDoc* doc = document_();
    return doc && doc->TreeMode();
}

int DirRowsModel::Depth(int row) const {
    const CDirVelDoc* doc = document_();
    return doc ? doc->DepthOf(row) : 0;
}

int DirRowsModel::ExpanderState(int row) const {
    const CDirVelDoc* doc = document_();
    if (!doc)
        return 0;
    switch (doc->ExpanderOf(row)) {
    case CDirVelDoc::Expander::Closed:
        return 1;
    case CDirVelDoc::Expander::Open:
        return 2;
    default:
        return 0;
    }
}

QString DirRowsModel::ColumnTitle(int column) {
    static const char* const titles[kColumns] = {
        "Name", "Size", "FileType", "CreateTime", "UpdateTime", "AccessTime", "Atrb."};
    return column >= 0 && column < kColumns ? VelTr(titles[column]) : QString();
}

int DirRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DirRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DirRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return ToQt(CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

QVariant DirRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return ColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (section == 1 ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

} // namespace vel

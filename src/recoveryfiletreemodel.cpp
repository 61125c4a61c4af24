#include "recoveryfiletreemodel.h"

#include "itemroles.h"
#include "storebase.h"

#include <QColor>
#include <QStringList>

namespace {
const int columns = 4;
}

RecoveryFileTreeModel::RecoveryFileTreeModel()
    : QStandardItemModel(nullptr)
{
}

// Every row answers four columns, also a folder row that holds one item: its
// other three cells are empty.
int RecoveryFileTreeModel::columnCount(const QModelIndex &) const
{
    return columns;
}

const QStandardItem *RecoveryFileTreeModel::fileOfRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() == 0)
        return nullptr;
    // itemFromIndex would make an item for the empty cell: the cell is looked
    // up through its parent instead.
    const QStandardItem *first = itemFromIndex(index.sibling(index.row(), 0));
    if (!first || !first->isSelectable())
        return nullptr; // a folder row, whose other cells stay empty
    const QStandardItem *parent = first->parent() ? first->parent() : invisibleRootItem();
    return parent->child(index.row(), index.column()) ? nullptr : first;
}

Qt::ItemFlags RecoveryFileTreeModel::flags(const QModelIndex &index) const
{
    if (const QStandardItem *file = fileOfRow(index))
        return file->flags() & ~Qt::ItemIsUserCheckable;
    return QStandardItemModel::flags(index);
}

QVariant RecoveryFileTreeModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole) {
        if (const QStandardItem *file = fileOfRow(index))
            return role == Qt::CheckStateRole ? QVariant() : file->data(role);
    }
    if (role != Qt::DisplayRole || !index.isValid())
        return QStandardItemModel::data(index, role);
    switch (index.column()) {
    case 0:
        return StoreBase().fileName(index.data(FilePathRole).toString());
    case 1:
        return index.data(DateRole).toString();
    case 2:
        return index.data(FileTypeRole).toString();
    case 3:
        return index.data(SizeRole).toString();
    default:
        return QStandardItemModel::data(index, role);
    }
}

QVariant RecoveryFileTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (orientation != Qt::Horizontal)
            return QVariant();
        switch (section) {
        case 0:
            return tr("Name");
        case 1:
            return tr("Date");
        case 2:
            return tr("Type");
        case 3:
            return tr("Size");
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        return QColor(0, 0, 0, 255);
    default:
        return QVariant();
    }
}

// Role number equals column number for the four named roles.
QHash<int, QByteArray> RecoveryFileTreeModel::roleNames() const
{
    QHash<int, QByteArray> names = QStandardItemModel::roleNames();
    names.insert(0, "Name");
    names.insert(1, "Date");
    names.insert(2, "Type");
    names.insert(3, "Size");
    return names;
}

#include "treefileitem.h"

#include "itemroles.h"
#include "storebase.h"

TreeFileItem::TreeFileItem(const QString &path, const QString &fileType, const QString &size, const QString &date)
    : filePath(path)
    , fileType(fileType)
    , size(size)
    , date(date)
{
}

void TreeFileItem::setBasePath(const QString &base)
{
    basePath = base;
}

int TreeFileItem::type() const
{
    return Type;
}

const QString *TreeFileItem::field(int role) const
{
    switch (role) {
    case FilePathRole:
        return &filePath;
    case FileTypeRole:
        return &fileType;
    case SizeRole:
        return &size;
    case DateRole:
        return &date;
    default:
        return nullptr;
    }
}

QVariant TreeFileItem::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Made when asked, and never stored: the tree's name cell shows the
        // file name instead.
        return StoreBase(basePath).relativePath(filePath);
    case Qt::AccessibleTextRole:
        // The row as it is seen, made when asked like the display text.
        return accessibleFileText(filePath, size, date);
    case Qt::AccessibleDescriptionRole:
        return fileType;
    default:
        if (const QString *text = field(role))
            return *text;
        return QStandardItem::data(role);
    }
}

void TreeFileItem::setData(const QVariant &value, int role)
{
    auto *text = const_cast<QString *>(field(role));
    if (!text) {
        QStandardItem::setData(value, role);
        return;
    }
    // As any item: an equal value changes nothing and tells nobody.
    const QString changed = value.toString();
    if (changed == *text)
        return;
    *text = changed;
    emitDataChanged();
}

QStandardItem *TreeFileItem::clone() const
{
    return new TreeFileItem(*this);
}

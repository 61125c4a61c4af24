/*
 * Builds a tile's or row's accessible text and description from its stored roles on each request,
 * and clones keep the subclass so copies answer the same way.
 */
#include "shownfileitem.h"

#include "itemroles.h"

int ShownFileItem::type() const
{
    return Type;
}

QVariant ShownFileItem::data(int role) const
{
    switch (role) {
    case Qt::AccessibleTextRole:
        return accessibleFileText(QStandardItem::data(FilePathRole).toString(),
                                  QStandardItem::data(SizeRole).toString(), QStandardItem::data(DateRole).toString(),
                                  QStandardItem::data(ValidityRole).toInt());
    case Qt::AccessibleDescriptionRole:
        return QStandardItem::data(FileTypeRole);
    default:
        return QStandardItem::data(role);
    }
}

// A copy as a ShownFileItem; a plain QStandardItem clone would lose the accessible texts.
QStandardItem *ShownFileItem::clone() const
{
    return new ShownFileItem(*this);
}

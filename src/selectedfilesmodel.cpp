/*
 * Gives screen readers a selected file's name as its text and its folder, as StoreBase shows it,
 * as its description; other roles come unchanged.
 */
#include "selectedfilesmodel.h"

#include "storebase.h"

#include <QFileInfo>

QVariant SelectedFilesModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::AccessibleTextRole:
        return QFileInfo(QStringListModel::data(index, Qt::DisplayRole).toString()).fileName();
    case Qt::AccessibleDescriptionRole:
        return StoreBase().shownFolder(QStringListModel::data(index, Qt::DisplayRole).toString());
    default:
        return QStringListModel::data(index, role);
    }
}

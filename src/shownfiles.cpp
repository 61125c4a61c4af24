#include "shownfiles.h"

#include "itemroles.h"

#include <QList>
#include <QStandardItemModel>

namespace {
const int tileWidth = 200;

bool holds(const QStandardItem *item, const QString &path)
{
    return item && item->data(Qt::DisplayRole).toString() == path;
}
} // namespace

ShownFiles::ShownFiles(QStandardItemModel *tiles, QStandardItemModel *rows)
    : tiles(tiles)
    , rows(rows)
{
}

int ShownFiles::tilesPerRowFor(int width)
{
    return qMax(1, width / tileWidth);
}

bool ShownFiles::setTilesPerRow(int columns)
{
    columns = qMax(1, columns);
    if (columns == perRow)
        return false;
    // The files sit at places 0..n-1 in row order; other cells hold at most
    // a tick of select all.
    QList<QStandardItem *> files;
    files.reserve(placedTiles);
    for (int index = 0; index < placedTiles; ++index) {
        QStandardItem *item = tiles->takeItem(index / perRow, index % perRow);
        if (item && item->data(FilePathRole).toString().isEmpty()) {
            delete item;
            item = nullptr;
        }
        files.append(item);
    }
    tiles->clear();
    perRow = columns;
    if (!files.isEmpty()) {
        tiles->setColumnCount(perRow);
        tiles->setRowCount((files.size() + perRow - 1) / perRow);
    }
    for (int index = 0; index < files.size(); ++index) {
        if (files.at(index))
            tiles->setItem(index / perRow, index % perRow, files.at(index));
    }
    return true;
}

namespace {
void remember(QHash<QString, int> &places, const QStandardItem *item, int index)
{
    const QString path = item->data(Qt::DisplayRole).toString();
    if (!places.contains(path))
        places.insert(path, index);
}
} // namespace

void ShownFiles::placeTile(QStandardItem *item, int index)
{
    tiles->setItem(index / perRow, index % perRow, item);
    remember(tilePlaces, item, index);
    placedTiles = qMax(placedTiles, index + 1);
}

void ShownFiles::placeRow(QStandardItem *item, int index)
{
    rows->setItem(index, 0, item);
    remember(rowPlaces, item, index);
}

void ShownFiles::fillTiles(const QVector<QStandardItem *> &items)
{
    clearTiles();
    if (items.isEmpty())
        return;
    tilePlaces.reserve(items.size());
    tiles->setColumnCount(perRow);
    QList<QStandardItem *> tileRow;
    for (int index = 0; index < items.size(); ++index) {
        QStandardItem *item = items.at(index);
        tileRow.append(item);
        // Whole rows at the end of the grid: inserting columns would move
        // every cell after the first column, and each moved item would be
        // searched for at its next tick or deletion.
        if (tileRow.size() == perRow || index == items.size() - 1) {
            tiles->appendRow(tileRow);
            tileRow.clear();
        }
        remember(tilePlaces, item, index);
    }
    placedTiles = items.size();
}

void ShownFiles::fillRows(const QVector<QStandardItem *> &items)
{
    clearRows();
    if (items.isEmpty())
        return;
    rowPlaces.reserve(items.size());
    QList<QStandardItem *> list;
    list.reserve(items.size());
    for (int index = 0; index < items.size(); ++index) {
        list.append(items.at(index));
        remember(rowPlaces, items.at(index), index);
    }
    // The list's one column goes in at once.
    rows->appendColumn(list);
}

void ShownFiles::clear()
{
    clearTiles();
    clearRows();
}

void ShownFiles::clearTiles()
{
    tiles->clear();
    tilePlaces.clear();
    placedTiles = 0;
}

void ShownFiles::clearRows()
{
    rows->clear();
    rowPlaces.clear();
}

QStandardItem *ShownFiles::tileAt(int index) const
{
    return tiles->item(index / perRow, index % perRow);
}

QStandardItem *ShownFiles::rowAt(int index) const
{
    return rows->item(index, 0);
}

void ShownFiles::setChecked(const QHash<QString, int> &places, ItemAt itemAt, const QString &path, bool on)
{
    // A place is remembered when a file is put there and forgotten when the
    // model is emptied; a new grid width keeps every file's place, and a
    // file is only ever put at the end. So the place holds the file.
    const auto known = places.constFind(path);
    if (known == places.constEnd())
        return;
    QStandardItem *item = (this->*itemAt)(known.value());
    if (holds(item, path))
        item->setData(on, Qt::UserRole);
}

void ShownFiles::setEveryCell(QStandardItemModel *model, bool on)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            QStandardItem *item = model->item(row, column);
            if (!item) {
                item = new QStandardItem;
                model->setItem(row, column, item);
            }
            item->setData(on, Qt::UserRole);
        }
    }
}

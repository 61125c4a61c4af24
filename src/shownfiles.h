#ifndef SHOWNFILES_H
#define SHOWNFILES_H

#include <QHash>
#include <QString>
#include <QVector>

class QStandardItem;
class QStandardItemModel;

// The tiles grid and the rows list of the results page: where each shown
// file sits and its tick there. A file's place is remembered by its display
// path, so a tick does not search the whole model. The two are filled apart
// as well as together: a category switch refills only the view on screen.
class ShownFiles
{
public:
    ShownFiles(QStandardItemModel *tiles, QStandardItemModel *rows);

    int tilesPerRow() const { return perRow; }
    // At least one column, whatever the width.
    static int tilesPerRowFor(int width);
    // Moves the tiles into a grid of the new width; false when it is the same.
    bool setTilesPerRow(int columns);

    // Takes item to place index of the grid, or of the list.
    void placeTile(QStandardItem *item, int index);
    void placeRow(QStandardItem *item, int index);
    // Takes items to places 0..n-1 of the emptied grid, or list, handed to
    // the model a row of the grid or the whole list at a time rather than a
    // cell at a time.
    void fillTiles(const QVector<QStandardItem *> &items);
    void fillRows(const QVector<QStandardItem *> &items);
    void clear();
    void clearTiles();
    void clearRows();

    // The tick of the file's first item in each model; nothing without one.
    void setTilesChecked(const QString &path, bool on) { setChecked(tilePlaces, &ShownFiles::tileAt, path, on); }
    void setRowsChecked(const QString &path, bool on) { setChecked(rowPlaces, &ShownFiles::rowAt, path, on); }
    // Every cell of the model, empty tile cells included, gets the tick.
    static void setEveryCell(QStandardItemModel *model, bool on);

private:
    QStandardItem *tileAt(int index) const;
    QStandardItem *rowAt(int index) const;
    using ItemAt = QStandardItem *(ShownFiles::*)(int index) const;
    void setChecked(const QHash<QString, int> &places, ItemAt itemAt, const QString &path, bool on);

    QStandardItemModel *tiles;
    QStandardItemModel *rows;
    int perRow = 4;
    int placedTiles = 0;
    // The first place of each display path, in each model.
    QHash<QString, int> tilePlaces;
    QHash<QString, int> rowPlaces;
};

#endif // SHOWNFILES_H

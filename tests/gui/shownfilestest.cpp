/*
 * Tests ShownFiles, which lays the same files out in two QStandardItemModels: a grid of tiles with
 * tilesPerRow columns and a single-column list of rows. Items carry their path in FilePathRole and
 * their tick as a bool in Qt::UserRole, and markers find items by path. The tests cover the column
 * count for a width, placing by index, ticking, regridding with setTilesPerRow, filling empty
 * cells with setEveryCell, clear, and that fillTiles and fillRows build the same models as placing
 * files one by one.
 */
#include "shownfiles.h"

#include "itemroles.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {
// Returns a new item owned by the caller, showing and holding its path, with the tick given.
QStandardItem *fileItem(int n, bool ticked = false)
{
    auto *item = new QStandardItem;
    const QString path = QStringLiteral("/base/R/%1.jpg").arg(n);
    item->setData(path, Qt::DisplayRole);
    item->setData(path, FilePathRole);
    item->setData(ticked, Qt::UserRole);
    return item;
}

QString path(int n)
{
    return QStringLiteral("/base/R/%1.jpg").arg(n);
}

bool ticked(QStandardItemModel &model, int row, int column)
{
    // An empty cell counts as not ticked.
    return model.item(row, column) && model.item(row, column)->data(Qt::UserRole).toBool();
}

// Copies of item at place index of the grid and of the list, as a file that
// arrives while both views are current is placed.
void placeBoth(ShownFiles &shown, const QStandardItem *item, int index)
{
    // Each model takes its own clone, since an item can belong to only one model; the caller keeps
    // the original.
    shown.placeTile(item->clone(), index);
    shown.placeRow(item->clone(), index);
}

// Copies of items in the emptied grid and list.
void fillBoth(ShownFiles &shown, const QVector<QStandardItem *> &items)
{
    // Both vectors receive clones, so the caller still owns and deletes the originals
    // (fillMatchesPlacing calls qDeleteAll).
    QVector<QStandardItem *> tileItems;
    QVector<QStandardItem *> rowItems;
    for (const QStandardItem *item : items) {
        tileItems.append(item->clone());
        rowItems.append(item->clone());
    }
    shown.fillTiles(tileItems);
    shown.fillRows(rowItems);
}
} // namespace

class ShownFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void tilesPerRowFor_data();
    void tilesPerRowFor();
    void placesInGridAndList();
    void markersTickTheFilesItem();
    void newGridWidthKeepsOrderAndTicks();
    void everyCellGetsTheTick();
    void clearEmptiesBoth();
    void fillMatchesPlacing_data();
    void fillMatchesPlacing();
};

void ShownFilesTest::tilesPerRowFor_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // 1000 gives 5 columns and 999 gives 4, while any small width, 0 included, still gives one
    // column.
    QTest::newRow("1000") << 1000 << 5;
    QTest::newRow("999") << 999 << 4;
    QTest::newRow("150 still one") << 150 << 1;
    QTest::newRow("0") << 0 << 1;
}

void ShownFilesTest::tilesPerRowFor()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(ShownFiles::tilesPerRowFor(width), columns);
}

void ShownFilesTest::placesInGridAndList()
{
    QStandardItemModel tiles;
    QStandardItemModel rows;
    ShownFiles shown(&tiles, &rows);
    // Four tiles per row before any width is set.
    QCOMPARE(shown.tilesPerRow(), 4);
    for (int i = 0; i < 6; ++i) {
        QScopedPointer<QStandardItem> item(fileItem(i));
        placeBoth(shown, item.data(), i);
    }
    // The sixth file: row 1, column 1.
    QCOMPARE(tiles.item(1, 1)->data(FilePathRole).toString(), path(5));
    QCOMPARE(tiles.rowCount(), 2);
    // Placing adds no filler, so the rest of the last row stays empty.
    QVERIFY(!tiles.item(1, 2));
    QCOMPARE(rows.rowCount(), 6);
    QCOMPARE(rows.columnCount(), 1);
    QCOMPARE(rows.item(5, 0)->data(FilePathRole).toString(), path(5));
}

void ShownFilesTest::markersTickTheFilesItem()
{
    QStandardItemModel tiles;
    QStandardItemModel rows;
    ShownFiles shown(&tiles, &rows);
    for (int i = 0; i < 9; ++i) {
        QScopedPointer<QStandardItem> item(fileItem(i));
        placeBoth(shown, item.data(), i);
    }
    // Each marker touches only its own model.
    shown.setTilesChecked(path(6), true);
    QVERIFY(ticked(tiles, 1, 2));
    QVERIFY(!ticked(rows, 6, 0));
    shown.setRowsChecked(path(6), true);
    QVERIFY(ticked(rows, 6, 0));
    shown.setTilesChecked(path(6), false);
    QVERIFY(!ticked(tiles, 1, 2));
    // Unknown paths change nothing and make no item.
    shown.setTilesChecked(path(42), true);
    shown.setRowsChecked(path(42), true);
    // Nine files fill (2, 0) only, and the unknown path must not add an item at (2, 1).
    QVERIFY(!tiles.item(2, 1));
    QCOMPARE(rows.rowCount(), 9);
}

void ShownFilesTest::newGridWidthKeepsOrderAndTicks()
{
    QStandardItemModel tiles;
    QStandardItemModel rows;
    ShownFiles shown(&tiles, &rows);
    for (int i = 0; i < 10; ++i) {
        QScopedPointer<QStandardItem> item(fileItem(i, i == 7));
        placeBoth(shown, item.data(), i);
    }
    // Ten files in four columns leave (2, 2) and (2, 3) empty; setEveryCell puts items there and
    // also clears the tick that file 7 was placed with.
    ShownFiles::setEveryCell(&tiles, false); // fills the two empty cells
    QVERIFY(tiles.item(2, 3));
    // The same count returns false, since nothing is rebuilt.
    QVERIFY(!shown.setTilesPerRow(4));
    QVERIFY(shown.setTilesPerRow(3));
    QCOMPARE(tiles.columnCount(), 3);
    // Ten files in three columns need 4 rows, the last holding only file 9.
    QCOMPARE(tiles.rowCount(), 4);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(tiles.item(i / 3, i % 3)->data(FilePathRole).toString(), path(i));
    // The filler cells are not carried over to the new grid.
    QVERIFY(!tiles.item(3, 1));
    // (2, 1) now holds file 7, whose tick was cleared above.
    QVERIFY(!ticked(tiles, 2, 1) && !ticked(tiles, 0, 0));
    // The markers follow the new places.
    shown.setTilesChecked(path(8), true);
    // File 8 moves to (2, 2) in three columns, and the marker finds it there.
    QVERIFY(ticked(tiles, 2, 2));
    // A count of 0 becomes one column, putting file n at row n; file 8 keeps its tick.
    QVERIFY(shown.setTilesPerRow(0));
    QCOMPARE(shown.tilesPerRow(), 1);
    QCOMPARE(tiles.item(9, 0)->data(FilePathRole).toString(), path(9));
    QVERIFY(ticked(tiles, 8, 0));
}

void ShownFilesTest::everyCellGetsTheTick()
{
    QStandardItemModel tiles;
    QStandardItemModel rows;
    ShownFiles shown(&tiles, &rows);
    for (int i = 0; i < 5; ++i) {
        QScopedPointer<QStandardItem> item(fileItem(i));
        placeBoth(shown, item.data(), i);
    }
    // Five files take two rows; all eight cells, the three fillers included, get the tick.
    ShownFiles::setEveryCell(&tiles, true);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            QVERIFY(ticked(tiles, row, column));
    }
    // The filler cells carry the tick only.
    QVERIFY(tiles.item(1, 3)->data(FilePathRole).toString().isEmpty());
}

void ShownFilesTest::clearEmptiesBoth()
{
    QStandardItemModel tiles;
    QStandardItemModel rows;
    ShownFiles shown(&tiles, &rows);
    QScopedPointer<QStandardItem> item(fileItem(0));
    placeBoth(shown, item.data(), 0);
    shown.clear();
    QCOMPARE(tiles.rowCount(), 0);
    QCOMPARE(rows.rowCount(), 0);
    // After clear, a marker for a known path finds nothing and adds no row.
    shown.setTilesChecked(path(0), true);
    QCOMPARE(tiles.rowCount(), 0);
}

void ShownFilesTest::fillMatchesPlacing_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    // Counts chosen around the default of four tiles per row.
    QTest::newRow("short of a row") << 3;
    QTest::newRow("one row") << 4;
    QTest::newRow("last row open") << 9;
}

void ShownFilesTest::fillMatchesPlacing()
{
    QFETCH(int, count);
    QStandardItemModel tilesPlaced, rowsPlaced, tilesFilled, rowsFilled;
    ShownFiles placed(&tilesPlaced, &rowsPlaced);
    ShownFiles filled(&tilesFilled, &rowsFilled);
    QVector<QStandardItem *> items;
    // A filled grid has all its columns from the first row on.
    if (count > 0)
        tilesPlaced.setColumnCount(placed.tilesPerRow());
    for (int n = 0; n < count; ++n) {
        // Files 0, 3, 6 and 9 are ticked, so the comparison below also covers ticks.
        std::unique_ptr<QStandardItem> item(fileItem(n, n % 3 == 0));
        placeBoth(placed, item.get(), n);
        items << fileItem(n, n % 3 == 0);
    }
    fillBoth(filled, items);
    qDeleteAll(items);
    QCOMPARE(tilesFilled.rowCount(), tilesPlaced.rowCount());
    QCOMPARE(tilesFilled.columnCount(), tilesPlaced.columnCount());
    QCOMPARE(rowsFilled.rowCount(), count);
    for (int row = 0; row < tilesPlaced.rowCount(); ++row) {
        for (int column = 0; column < tilesPlaced.columnCount(); ++column) {
            QStandardItem *a = tilesPlaced.item(row, column);
            QStandardItem *b = tilesFilled.item(row, column);
            QCOMPARE(bool(b), bool(a));
            if (a)
                QCOMPARE(b->data(FilePathRole), a->data(FilePathRole));
        }
    }
    for (int n = 0; n < count; ++n) {
        QCOMPARE(rowsFilled.item(n)->data(FilePathRole).toString(), path(n));
        QCOMPARE(ticked(rowsFilled, n, 0), n % 3 == 0);
    }
    // The markers find the filled items.
    if (count == 0)
        return;
    filled.setTilesChecked(path(count - 1), true);
    filled.setRowsChecked(path(count - 1), true);
    // The last file sits at row (count - 1) / 4, column (count - 1) % 4; for nine files that is
    // (2, 0).
    QVERIFY(ticked(tilesFilled, (count - 1) / 4, (count - 1) % 4));
    QVERIFY(ticked(rowsFilled, count - 1, 0));
}

QTEST_GUILESS_MAIN(ShownFilesTest)
#include "shownfilestest.moc"

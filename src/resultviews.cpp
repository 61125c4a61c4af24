/*
 * Keeps the tiles grid, the rows list and the folder tree of the results page in step with the
 * found files and the tick selection. During a scan, addFile sends each file only to views that
 * are not stale. setOrder marks every view stale and refills only the one on screen; showView
 * refills a stale view when it comes on screen. Ticks from the delegates leave as fileChecked and
 * reach the other views through markOtherViews; a stale view instead takes its ticks from the
 * selection at its refill. While followScan holds, a zero-interval timer keeps the tiles scrolled
 * to the newest file.
 */
#include "resultviews.h"

#include "filedetails.h"
#include "foundfiles.h"
#include "iconcache.h"
#include "recoverymodel.h"
#include "shownfileitem.h"
#include "tickselection.h"
#include "treefileitem.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

// The header declares the three models before tilesAndRows, tree and ticks, so each model is built
// before the object that is handed its address.
ResultViews::ResultViews(const FoundFiles &files, const TickSelection &selection, QTableView *tilesView,
                         QListView *rowsView, QTreeView *treeView, QObject *parent)
    : QObject(parent)
    , files(files)
    , selection(selection)
    , tilesView(tilesView)
    , rowsView(rowsView)
    , treeView(treeView)
    , tilesDelegate(FileDelegate::TilesMode)
    , rowsDelegate(FileDelegate::RowsMode)
    , tilesAndRows(&tilesModel, &rowsModel)
    , tree(&treeModel, QIcon(IconCache::instance()->pixmapFromResource(QStringLiteral(":/res/folder.png"))))
    , ticks(&treeModel, &tree)
{
    // Single shot with no interval: the scroll runs once the event loop is free again, after the
    // files queued before it, and a burst of starts gives one scroll.
    tilesScroll.setSingleShot(true);
    tilesScroll.setInterval(0);
    connect(&tilesScroll, &QTimer::timeout, tilesView, &QTableView::scrollToBottom);

    // Fixed sections of 128 by 160 pixels give every tile cell one size, whatever the item in it.
    tilesView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tilesView->verticalHeader()->setDefaultSectionSize(128);
    tilesView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tilesView->horizontalHeader()->setDefaultSectionSize(160);
    tilesView->setModel(&tilesModel);
    tilesView->setItemDelegate(&tilesDelegate);
    rowsView->setModel(&rowsModel);
    rowsView->setItemDelegate(&rowsDelegate);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setModel(&treeModel);

    connect(&tilesDelegate, &FileDelegate::checkedItem, this, &ResultViews::fileChecked);
    connect(&rowsDelegate, &FileDelegate::checkedItem, this, &ResultViews::fileChecked);
    connect(tilesView, &QAbstractItemView::activated, this, &ResultViews::onActivated);
    connect(rowsView, &QAbstractItemView::activated, this, &ResultViews::onActivated);
    connect(treeView, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // A file row holds its file in the name column; a folder names
        // itself there, so it is told by its children.
        const QModelIndex name = index.sibling(index.row(), 0);
        if (!treeModel.hasChildren(name))
            onActivated(name);
    });
}

// Only a file item carries a FilePathRole; an empty tile cell has none, so no signal is sent for
// it.
void ResultViews::onActivated(const QModelIndex &index)
{
    const QString path = index.data(FilePathRole).toString();
    if (!path.isEmpty())
        emit fileActivated(path, index.data(FileTypeRole).toString());
}

// Every view is marked stale, the current one too; refill then clears the current view's mark, so
// only the views off screen wait for showView.
void ResultViews::setOrder(int category)
{
    for (bool &old : stale)
        old = true;
    refill(current, category);
}

void ResultViews::addFile(const FileModel &record, FileKind kind, int index)
{
    // A stale view gets the file with the rest at its refill.
    if (!stale[TilesView] || !stale[RowsView]) {
        // One item serves tiles and rows: when both are fresh the tiles get a clone and the rows
        // the item itself, as an item can sit in one model only.
        QStandardItem *item = makeItem(record, kind, record.checked);
        if (!stale[TilesView])
            tilesAndRows.placeTile(stale[RowsView] ? item : item->clone(), index);
        if (!stale[RowsView])
            tilesAndRows.placeRow(item, index);
    }
    if (!stale[TreeView]) {
        const TreeTicks::Quiet quiet(ticks);
        // The tree's tick comes from the selection by display path, while the tiles and rows take
        // record.checked.
        tree.addFile(makeTreeItem(record, kind), RecoveryModel::basePath(), selection.contains(record.displayPath));
    }
    // Once per turn of the event loop, not once per file of a burst; a
    // timer already started is not started again for each file.
    if (followScan && !tilesScroll.isActive())
        tilesScroll.start();
}

// A fresh view keeps the items it has; category matters only for a refill.
void ResultViews::showView(int view, int category)
{
    current = view;
    if (stale[view])
        refill(view, category);
}

// The view on screen is left as it is; markAllViews covers it as well.
void ResultViews::markOtherViews(const QString &path, bool on)
{
    // A stale view takes its ticks from the selection when it is shown.
    if (current != TilesView && !stale[TilesView])
        tilesAndRows.setTilesChecked(path, on);
    if (current != RowsView && !stale[RowsView])
        tilesAndRows.setRowsChecked(path, on);
    if (current != TreeView && !stale[TreeView])
        ticks.setChecked(path, on);
}

void ResultViews::markOtherViews(const QVector<QString> &paths, bool on)
{
    for (const QString &path : paths)
        markOtherViews(path, on);
}

void ResultViews::markAllViews(const QString &path, bool on)
{
    if (!stale[TilesView])
        tilesAndRows.setTilesChecked(path, on);
    if (!stale[RowsView])
        tilesAndRows.setRowsChecked(path, on);
    if (!stale[TreeView])
        ticks.setChecked(path, on);
}

// In tiles and rows every cell gets the tick, and setEveryCell gives an empty cell a new item
// holding only the tick; the tree goes through TreeTicks.
void ResultViews::tickAll(bool on)
{
    if (current == TilesView)
        ShownFiles::setEveryCell(&tilesModel, on);
    else if (current == RowsView)
        ShownFiles::setEveryCell(&rowsModel, on);
    else
        ticks.tickAll(on);
}

// tilesPerRowFor gives at least one tile per 200 pixels: a 650-pixel page gives 3, one of 100
// gives 1.
bool ResultViews::fitGridTo(int width)
{
    // Lay the grid out again only when its width in tiles changes: a drag
    // of the window edge sends many resizes. The other views keep their
    // state; only the grid moves.
    return tilesAndRows.setTilesPerRow(ShownFiles::tilesPerRowFor(width)) && current == TilesView;
}

// Emptied views are all fresh, so the next scan's files go straight into each of them through
// addFile.
void ResultViews::clear()
{
    followScan = true;
    tilesAndRows.clear();
    tree.clear();
    for (bool &old : stale)
        old = false;
}

// The timer stops first, so a scroll to the bottom still waiting does not undo the scroll to the
// top.
void ResultViews::stopFollowing()
{
    followScan = false;
    tilesScroll.stop();
    tilesView->scrollToTop();
    rowsView->scrollToTop();
}

// Photo and video kinds get their own type text; every other kind gets the other text.
TreeFileItem *ResultViews::makeTreeItem(const FileModel &record, int kind) const
{
    return new TreeFileItem(record.displayPath,
                            kind == PhotoKind ? photoTypeText : kind == VideoKind ? videoTypeText : otherTypeText,
                            record.sizeText, record.dateText);
}

// The tick sits in Qt::UserRole, the role ShownFiles reads and sets. Photos carry EXIF texts only
// when record.exifRead; other kinds keep thumbnail, type, size, date, validity and path.
QStandardItem *ResultViews::makeItem(const FileModel &record, int kind, bool ticked) const
{
    auto *item = new ShownFileItem;
    item->setData(ticked, Qt::UserRole);
    item->setData(record.displayPath, FilePathRole);
    if (kind == PhotoKind) {
        item->setData(photoTypeText, FileTypeRole);
        item->setData(record.sizeText, SizeRole);
        item->setData(record.dateText, DateRole);
        item->setData(record.validity, ValidityRole);
        item->setData(record.displayPath, Qt::DisplayRole);
        item->setData(record.thumbnail, ThumbnailRole);
        if (record.exifRead) {
            const ExifInfo &exif = record.exif;
            item->setData(FileDetails::cameraText(exif.model), CameraRole);
            item->setData(FileDetails::cameraText(exif.dateTime), ExifDateRole);
            item->setData(FileDetails::dimensionText(int(exif.imageWidth), int(exif.imageHeight)), DimensionsRole);
            item->setData(FileDetails::locationText(exif.gps.latitude, exif.gps.longitude), LocationRole);
        }
        return item;
    }
    item->setData(record.thumbnail, ThumbnailRole);
    item->setData(kind == VideoKind ? videoTypeText : otherTypeText, FileTypeRole);
    item->setData(record.sizeText, SizeRole);
    item->setData(record.dateText, DateRole);
    item->setData(record.validity, ValidityRole);
    item->setData(record.displayPath, Qt::DisplayRole);
    return item;
}

// The mark is cleared before the fill. The tree is rebuilt under TreeTicks::Quiet: emptied, its
// columns sized again, then every item handed to addFiles with its tick from the selection. Tiles
// and rows share one item list built the same way; only the tiles start following the scan again.
void ResultViews::refill(int view, int category)
{
    stale[view] = false;
    const QVector<FoundFiles::Entry> inOrder = files.order(category);
    if (view == TreeView) {
        const TreeTicks::Quiet quiet(ticks);
        tree.clear();
        resizeTreeColumns();
        QVector<TreeFileItem *> items;
        QVector<bool> ticked;
        items.reserve(inOrder.size());
        ticked.reserve(inOrder.size());
        for (const FoundFiles::Entry &file : inOrder) {
            items.append(makeTreeItem(*file.record, file.kind));
            ticked.append(selection.contains(file.record->displayPath));
        }
        tree.addFiles(items, RecoveryModel::basePath(), ticked);
        return;
    }
    QVector<QStandardItem *> items;
    items.reserve(inOrder.size());
    for (const FoundFiles::Entry &file : inOrder)
        items.append(makeItem(*file.record, file.kind, selection.contains(file.record->displayPath)));
    if (view == RowsView) {
        tilesAndRows.fillRows(items);
        return;
    }
    tilesAndRows.fillTiles(items);
    if (followScan)
        tilesScroll.start();
}

void ResultViews::resizeTreeColumns()
{
    QHeaderView *header = treeView->header();
    header->setDefaultSectionSize(400);
    // The name takes the room that the date, type and size leave; those three
    // are as wide as their texts and stay draggable. A cleared model resets
    // the modes, so they are set again each time.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const QFontMetrics metrics(treeView->font());
    // Padding holds the focus frame's margin and one pixel on both sides, plus 8: a margin of 1
    // gives 2 * (1 + 1) + 8 = 12 pixels.
    const int padding = 2 * (treeView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    auto fit = [&](int section, const QStringList &samples) {
        // A column is never narrower than its own size hint; it widens to its widest sample text
        // plus the padding.
        int width = header->sectionSizeHint(section);
        for (const QString &sample : samples)
            width = qMax(width, metrics.horizontalAdvance(sample) + padding);
        header->resizeSection(section, width);
    };
    // The date and size columns are measured on sample texts of their forms; the type column on
    // each of the three type texts.
    fit(1, {QStringLiteral("00/00/0000 00:00:00")});
    fit(2, {photoTypeText, videoTypeText, otherTypeText});
    fit(3, {QStringLiteral("0000.0M")});
    treeView->update();
}

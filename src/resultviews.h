#ifndef RESULTVIEWS_H
#define RESULTVIEWS_H

#include "filedelegate.h"
#include "itemroles.h"
#include "recoveryfiletreemodel.h"
#include "resulttree.h"
#include "shownfiles.h"
#include "treeticks.h"

#include <QObject>
#include <QStandardItemModel>
#include <QString>
#include <QTimer>
#include <QVector>

class FoundFiles;
class QListView;
class QStandardItem;
class QTableView;
class QTreeView;
class TickSelection;
class TreeFileItem;
class FileModel;

// The three views of the results page over the found files: the tiles grid,
// the rows list and the folder tree, their models and delegates. Only the
// view on screen is refilled when the order changes; the others are stale
// until shown. While a scan runs, the tiles follow its newest files.
class ResultViews : public QObject
{
    Q_OBJECT
public:
    ResultViews(const FoundFiles &files, const TickSelection &selection, QTableView *tilesView,
                QListView *rowsView, QTreeView *treeView, QObject *parent = nullptr);

    int currentView() const { return current; }
    TreeTicks &treeTicks() { return ticks; }

    // The category's files in a new order (FoundFiles::markRefill): the view
    // on screen is refilled, the others when they are next shown.
    void setOrder(int category);
    // The rows' layout of the category, from their next paint.
    void setRowsCategory(int category) { rowsDelegate.setCategory(category); }
    // A file the category shows, at place index of the views.
    void addFile(const FileModel &record, FileKind kind, int index);
    // Makes the view current, refilled first when it is stale.
    void showView(int view, int category);

    // A file's tick in the views that are not on screen; in all of them.
    void markOtherViews(const QString &path, bool on);
    void markOtherViews(const QVector<QString> &paths, bool on);
    void markAllViews(const QString &path, bool on);
    // Every file of the view on screen gets the tick.
    void tickAll(bool on);

    // The tiles per row for a page of this width; true when the grid on
    // screen changed and must be laid out again.
    bool fitGridTo(int width);
    void resizeTreeColumns();

    // A new scan: no files, and its files are followed as they come.
    void clear();
    // The scan has ended: the views show their first files.
    void stopFollowing();

signals:
    // A press on a file's box in the tiles or rows.
    void fileChecked(QString filePath, QString fileType, bool checked);
    // Return on a file in any view (a folder or an empty tile names none).
    void fileActivated(QString filePath, QString fileType);

private:
    void onActivated(const QModelIndex &index);
    QStandardItem *makeItem(const FileModel &record, int kind, bool ticked) const;
    // The tree's items leave out what only the tiles and rows paint: the
    // thumbnail, validity and EXIF texts.
    TreeFileItem *makeTreeItem(const FileModel &record, int kind) const;
    void refill(int view, int category);

    const FoundFiles &files;
    const TickSelection &selection;
    QTableView *tilesView;
    QListView *rowsView;
    QTreeView *treeView;
    FileDelegate tilesDelegate;
    FileDelegate rowsDelegate;
    QStandardItemModel tilesModel;
    QStandardItemModel rowsModel;
    RecoveryFileTreeModel treeModel;
    ShownFiles tilesAndRows;
    ResultTree tree;
    TreeTicks ticks;
    int current = TreeView;
    // A view that still shows an earlier order's files.
    bool stale[3] = {false, false, false};
    QTimer tilesScroll;
    bool followScan = true;
};

#endif // RESULTVIEWS_H

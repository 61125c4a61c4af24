#ifndef RESULTTREE_H
#define RESULTTREE_H

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVector>

class QStandardItem;
class QStandardItemModel;

// The folder tree of the results page on a standard item model: folder
// items made from each file's path, file rows hung below them, and the
// folders' ticks kept in step with their files. Folder and file look-ups
// go through hashes, so a tick costs the same in a tree of 10,000 files.
class ResultTree
{
public:
    ResultTree(QStandardItemModel *model, const QIcon &folderIcon = QIcon());

    QStandardItem *root() const;
    QStandardItem *findOrAddFolder(QStandardItem *parent, const QString &name);
    // Hangs the file's row under its folders (StoreBase::folderNames) and
    // shows its path below basePath; the tree takes item, which
    // becomes the row's first column. A refill leaves the folders' ticks to
    // one updateFolderStates() at its end.
    void addFile(QStandardItem *item, const QString &basePath, bool ticked, bool updateFolders = true);
    // Every folder ticked exactly when all its files and folders are: what
    // adding the files one by one with their ticks would have left.
    void updateFolderStates();
    // Ticks or unticks every file item of the path, with its folders.
    void setChecked(const QString &path, bool on);
    QVector<QStandardItem *> fileItems(const QString &path) const;

    // Empties the model and the look-ups.
    void clear();

    // Unticked: every folder above goes unticked. Ticked: each folder above
    // whose files and folders are all ticked goes ticked.
    static void updateParentCheckState(QStandardItem *item);
    static bool allChildrenChecked(QStandardItem *item);

private:
    bool updateFolder(QStandardItem *folder);
    void setFourColumns();

    QStandardItemModel *model;
    QIcon folderIcon;
    QHash<QStandardItem *, QHash<QString, QStandardItem *>> folders;
    QHash<QString, QVector<QStandardItem *>> files;
};

#endif // RESULTTREE_H

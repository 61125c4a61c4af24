#ifndef RESULTTREE_H
#define RESULTTREE_H

#include <QFuture>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

class QStandardItem;
class StoreBase;
class RecoveryFileTreeModel;
class TreeFileItem;

// The folder tree of the results page on its tree model: folder items made
// from each file's path, file rows of one item hung below them, and the
// folders' ticks kept in step with their files. Folder and file look-ups
// go through hashes, so a tick costs the same in a tree of 10,000 files.
class ResultTree
{
public:
    ResultTree(RecoveryFileTreeModel *model, const QIcon &folderIcon = QIcon());
    ~ResultTree();
    ResultTree(const ResultTree &) = delete;
    ResultTree &operator=(const ResultTree &) = delete;

    QStandardItem *root() const;
    QStandardItem *findOrAddFolder(QStandardItem *parent, const QString &name);
    // Hangs the file's row under its folders (StoreBase::folderNames) and
    // shows its path below basePath; the tree takes item, which
    // becomes the row's first column. A refill leaves the folders' ticks to
    // one updateFolderStates() at its end.
    void addFile(TreeFileItem *item, const QString &basePath, bool ticked, bool updateFolders = true);
    // The files of a refill, into an emptied tree, each ticked as in ticks:
    // folders and rows are made apart from the model and handed to it one
    // top-level row at a time, with the folders' ticks already set.
    void addFiles(const QVector<TreeFileItem *> &items, const QString &basePath, const QVector<bool> &ticks);
    // Every folder ticked exactly when all its files and folders are: what
    // adding the files one by one with their ticks would have left.
    void updateFolderStates();
    // Ticks or unticks every file item of the path, with its folders.
    void setChecked(const QString &path, bool on);
    // In the order they were added.
    QVector<TreeFileItem *> fileItems(const QString &path) const;

    // Empties the model and the look-ups; the old items are deleted apart.
    void clear();

    // Unticked: every folder above goes unticked. Ticked: each folder above
    // whose files and folders are all ticked goes ticked.
    static void updateParentCheckState(QStandardItem *item);
    static bool allChildrenChecked(QStandardItem *item);

private:
    bool updateFolder(QStandardItem *folder);
    void hangFile(QStandardItem *top, TreeFileItem *item, const QString &basePath, const StoreBase &base,
                  bool ticked);
    void setFourColumns();
    void startDiscard();

    RecoveryFileTreeModel *model;
    QIcon folderIcon;
    QHash<QStandardItem *, QHash<QString, QStandardItem *>> folders;
    // A path is most often there once: one node each, no list.
    QMultiHash<QString, TreeFileItem *> files;
    // The folder that the last file went into, below top, by its display
    // path up to the name and the base path it was shown below.
    QString lastFolderPath;
    QString lastBasePath;
    QStandardItem *lastFolderTop = nullptr;
    QStandardItem *lastFolder = nullptr;
    // Cleared items waiting for their deletion, and the deletions running.
    struct Discarded;
    std::shared_ptr<Discarded> cleared;
    QTimer discardTimer;
    QVector<QFuture<void>> discards;
};

#endif // RESULTTREE_H

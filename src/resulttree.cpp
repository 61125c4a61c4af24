#include "resulttree.h"

#include "itemroles.h"
#include "recoveryfiletreemodel.h"
#include "storebase.h"
#include "treefileitem.h"

#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

namespace {
bool isChecked(const QStandardItem *item)
{
    return item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}
} // namespace

// What a clear takes out of the tree, for a pool thread to delete.
struct ResultTree::Discarded
{
    QList<QStandardItem *> items;
    QHash<QStandardItem *, QHash<QString, QStandardItem *>> folders;
    QMultiHash<QString, TreeFileItem *> files;
};

ResultTree::ResultTree(RecoveryFileTreeModel *model, const QIcon &folderIcon)
    : model(model)
    , folderIcon(folderIcon)
{
    setFourColumns();
    // After the turn of the event loop that cleared, whose refill and painting
    // would otherwise share the allocator with the deletion.
    discardTimer.setSingleShot(true);
    discardTimer.setInterval(0);
    discardTimer.callOnTimeout([this] { startDiscard(); });
}

ResultTree::~ResultTree()
{
    if (cleared)
        qDeleteAll(cleared->items);
    // The folders being deleted share the folder icon: its last copy goes
    // here, on this thread, once they are done.
    for (QFuture<void> &discard : discards)
        discard.waitForFinished();
}

void ResultTree::startDiscard()
{
    discards.erase(std::remove_if(discards.begin(), discards.end(),
                                  [](const QFuture<void> &discard) { return discard.isFinished(); }),
                   discards.end());
    if (!cleared)
        return;
    const std::shared_ptr<Discarded> old = std::move(cleared);
    // Emptied here: the last owner of old may be this thread.
    discards.append(QtConcurrent::run([old] {
        qDeleteAll(old->items);
        old->items.clear();
        old->folders.clear();
        old->files.clear();
    }));
}

void ResultTree::setFourColumns()
{
    // The tree model answers four columns before it holds any; if it grew
    // them only with the first file row, its views would hear of four more
    // and the header would end up with eight sections. Nobody looks at an
    // empty model's columns, so the change goes unannounced.
    const bool blocked = model->blockSignals(true);
    model->setColumnCount(4);
    model->blockSignals(blocked);
}

QStandardItem *ResultTree::root() const
{
    return model->invisibleRootItem();
}

QStandardItem *ResultTree::findOrAddFolder(QStandardItem *parent, const QString &name)
{
    QHash<QString, QStandardItem *> &children = folders[parent];
    const auto found = children.constFind(name);
    if (found != children.constEnd())
        return found.value();
    auto *folder = new QStandardItem(name);
    folder->setData(folderIcon, Qt::DecorationRole);
    folder->setData(name, FilePathRole);
    folder->setFlags((folder->flags() | Qt::ItemIsUserCheckable) & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    // Its rows answer four columns, though a file row holds one item.
    folder->setColumnCount(4);
    parent->appendRow(folder);
    children.insert(name, folder);
    return folder;
}

void ResultTree::hangFile(QStandardItem *top, TreeFileItem *item, const QString &basePath, const StoreBase &base,
                          bool ticked)
{
    const QString &path = item->path();
    // Files come folder by folder: the folder of the file before is most
    // often this one's too.
    const QStringRef folderPath = path.leftRef(path.lastIndexOf(QLatin1Char('/')) + 1);
    QStandardItem *parent = lastFolder;
    if (!parent || lastFolderTop != top || folderPath != lastFolderPath || basePath != lastBasePath) {
        parent = top;
        for (const QString &name : base.folderNames(path))
            parent = findOrAddFolder(parent, name);
        lastFolderPath = folderPath.toString();
        lastBasePath = basePath;
        lastFolderTop = top;
        lastFolder = parent;
    }

    item->setBasePath(basePath);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable) & ~Qt::ItemIsEditable);
    item->setData(ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // The model shows the date, type and size cells from this one item.
    parent->appendRow(item);
    files.insert(path, item);
}

void ResultTree::addFile(TreeFileItem *item, const QString &basePath, bool ticked, bool updateFolders)
{
    hangFile(root(), item, basePath, StoreBase(basePath), ticked);
    if (updateFolders)
        updateParentCheckState(item);
}

void ResultTree::addFiles(const QVector<TreeFileItem *> &items, const QString &basePath, const QVector<bool> &ticks)
{
    // Below an item that no model holds, rows go in without a signal each.
    QStandardItem staging;
    staging.setColumnCount(4);
    const StoreBase base(basePath);
    files.reserve(items.size());
    for (int i = 0; i < items.size(); ++i)
        hangFile(&staging, items.at(i), basePath, base, ticks.value(i));
    for (int row = 0; row < staging.rowCount(); ++row) {
        QStandardItem *child = staging.child(row, 0);
        if (child && child->hasChildren())
            updateFolder(child);
    }
    QList<QList<QStandardItem *>> rows;
    rows.reserve(staging.rowCount());
    while (staging.rowCount() > 0)
        rows.prepend(staging.takeRow(staging.rowCount() - 1));
    folders[root()] = folders.take(&staging);
    if (lastFolder == &staging)
        lastFolder = root();
    if (lastFolderTop == &staging)
        lastFolderTop = root();
    for (const QList<QStandardItem *> &row : rows)
        root()->appendRow(row);
}

bool ResultTree::updateFolder(QStandardItem *folder)
{
    bool all = true;
    for (int row = 0; row < folder->rowCount(); ++row) {
        QStandardItem *child = folder->child(row, 0);
        if (!child)
            continue;
        const bool checked = child->hasChildren() ? updateFolder(child) : isChecked(child);
        all = all && checked;
    }
    folder->setData(all ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return all;
}

void ResultTree::updateFolderStates()
{
    QStandardItem *top = root();
    for (int row = 0; row < top->rowCount(); ++row) {
        QStandardItem *child = top->child(row, 0);
        if (child && child->hasChildren())
            updateFolder(child);
    }
}

void ResultTree::setChecked(const QString &path, bool on)
{
    for (auto found = files.constFind(path); found != files.constEnd() && found.key() == path; ++found) {
        TreeFileItem *item = found.value();
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            continue;
        item->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        updateParentCheckState(item);
    }
}

QVector<TreeFileItem *> ResultTree::fileItems(const QString &path) const
{
    // The hash gives the last added first.
    const QList<TreeFileItem *> items = files.values(path);
    return QVector<TreeFileItem *>(items.crbegin(), items.crend());
}

void ResultTree::clear()
{
    // A refill clears a tree of 20,000 files while the user waits, and
    // deleting them is most of it. The rows leave the model unannounced, as
    // its reset below tells the views, and are deleted on a pool thread;
    // nothing else holds them.
    if (!cleared) {
        cleared = std::make_shared<Discarded>();
        cleared->folders.swap(folders);
        cleared->files.swap(files);
    }
    {
        const QSignalBlocker quiet(model);
        QStandardItem *top = root();
        while (top->rowCount() > 0)
            cleared->items += top->takeRow(top->rowCount() - 1);
    }
    // A second clear before the deletion starts frees its look-ups here.
    folders.clear();
    files.clear();
    lastFolder = nullptr;
    lastFolderTop = nullptr;
    lastFolderPath.clear();
    lastBasePath.clear();
    model->clear();
    setFourColumns();
    discardTimer.start();
}

bool ResultTree::allChildrenChecked(QStandardItem *item)
{
    // From the last row: files are ticked in their order, so the unticked
    // one, if any, is most often at the end.
    for (int row = item->rowCount() - 1; row >= 0; --row) {
        const QStandardItem *child = item->child(row, 0);
        if (!child || !isChecked(child))
            return false;
    }
    return true;
}

void ResultTree::updateParentCheckState(QStandardItem *item)
{
    const int state = item->data(Qt::CheckStateRole).toInt();
    for (QStandardItem *parent = item->parent(); parent; parent = parent->parent()) {
        // setData leaves an equal value alone, without a change signal.
        if (state == Qt::Unchecked) {
            parent->setData(Qt::Unchecked, Qt::CheckStateRole);
        } else if (state == Qt::Checked) {
            if (allChildrenChecked(parent))
                parent->setData(Qt::Checked, Qt::CheckStateRole);
        }
    }
}

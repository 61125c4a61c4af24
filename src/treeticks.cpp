/*
 * Keeps the folder and file ticks of the results tree consistent and reports the user's changes.
 * The page's own actions (click, tickAll, setChecked) run under a Quiet guard that raises editing,
 * so the dataChanged signals they cause never become tickChanged. passDown walks folders depth
 * first and emits fileTicked for each leaf that holds a file path.
 */
#include "treeticks.h"

#include "itemroles.h"
#include "resulttree.h"

#include <QStandardItemModel>

TreeTicks::TreeTicks(QStandardItemModel *model, ResultTree *tree, QObject *parent)
    : QObject(parent)
    , model(model)
    , tree(tree)
{
    // The check box changes the tick before any click is reported, and the
    // space key changes it without one.
    connect(model, &QAbstractItemModel::dataChanged, this, &TreeTicks::onDataChanged);
}

void TreeTicks::click(const QModelIndex &index)
{
    const Quiet quiet(*this);
    if (index.column() != 0)
        return;
    if (QStandardItem *item = model->itemFromIndex(index))
        passDown(item, true);
}

void TreeTicks::tickAll(bool on)
{
    const Quiet quiet(*this);
    QStandardItem *root = tree->root();
    for (int row = 0; row < root->rowCount(); ++row) {
        QStandardItem *item = root->child(row, 0);
        if (!item || !(item->flags() & Qt::ItemIsUserCheckable))
            continue;
        item->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        passDown(item, true);
    }
}

void TreeTicks::setChecked(const QString &path, bool on)
{
    const Quiet quiet(*this);
    tree->setChecked(path, on);
}

void TreeTicks::passDown(QStandardItem *item, bool top)
{
    const int state = item->data(Qt::CheckStateRole).toInt();
    // Below the clicked item every folder gets its state directly, so only
    // the clicked one has folders above it to bring up to date.
    if (top)
        ResultTree::updateParentCheckState(item);
    if (item->hasChildren()) {
        // A folder that is not ticked passes an untick down only when all its children are ticked,
        // as when the user unticks a fully ticked folder; a mixed folder leaves its children as
        // they are.
        if (state != Qt::Checked && !ResultTree::allChildrenChecked(item))
            return;
        const Qt::CheckState childState = state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem *child = item->child(row, 0);
            if (!child || !(child->flags() & Qt::ItemIsUserCheckable))
                continue;
            child->setData(childState, Qt::CheckStateRole);
            passDown(child, false);
        }
        return;
    }
    // A leaf with no FilePathRole text reports nothing.
    const QString path = item->data(FilePathRole).toString();
    if (!path.isEmpty())
        emit fileTicked(path, state == Qt::Checked);
}

void TreeTicks::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    // An empty roles list means any role may have changed, so it is treated as a tick change.
    if (editing > 0 || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
        return;
    if (topLeft.column() != 0)
        return;
    // One report for each row, always from column 0, whatever columns the range spans.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        emit tickChanged(topLeft.sibling(row, 0));
}

/*
 * Drives and reads the results widget purely through child widgets found by object name. It
 * switches between the three stacked views by clicking their labels, reads tick states from each
 * view's model, and sends mouse or key events the way a user would. Readers that must switch views
 * put the one that was on screen back afterwards.
 */
#include "resultsprobe.h"

#include "itemroles.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStringListModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

ResultsProbe::ResultsProbe(QWidget *widget)
    : widget(widget)
{
}

bool ResultsProbe::show()
{
    // A fixed size, so item positions and visual rects are the same on every run.
    widget->resize(1056, 767);
    widget->show();
    return QTest::qWaitForWindowExposed(widget);
}

QStandardItemModel *ResultsProbe::model(const char *view) const
{
    // The view is found by object name; the result is null when its model is not a
    // QStandardItemModel.
    return qobject_cast<QStandardItemModel *>(widget->findChild<QAbstractItemView *>(QLatin1String(view))->model());
}

int ResultsProbe::shownView() const
{
    return widget->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex();
}

void ResultsProbe::showView(int view) const
{
    // Label names by view index: 0 for the table, 1 for the list and 2 for the tree.
    const char *labels[] = {"labelTableView", "labelListView", "labelTreeView"};
    // An index outside 0 to 2, or the view already shown, clicks nothing.
    if (view < 0 || view > 2 || view == shownView())
        return;
    QTest::mouseClick(widget->findChild<QLabel *>(QLatin1String(labels[view])), Qt::LeftButton);
}

// Breadth-first over every depth of the tree model; returns the first item whose FilePathRole
// equals path, or an invalid index.
QModelIndex ResultsProbe::treeIndex(const QString &path) const
{
    QStandardItemModel *tree = model("treeView");
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < tree->rowCount(parent); ++row) {
            const QModelIndex index = tree->index(row, 0, parent);
            if (index.data(FilePathRole).toString() == path)
                return index;
            pending.append(index);
        }
    }
    return QModelIndex();
}

// Tiles fill rows and columns alike, so every cell is searched.
QModelIndex ResultsProbe::tileIndex(const QString &path) const
{
    QStandardItemModel *tiles = model("tableView");
    for (int row = 0; row < tiles->rowCount(); ++row) {
        for (int column = 0; column < tiles->columnCount(); ++column) {
            if (tiles->index(row, column).data(FilePathRole).toString() == path)
                return tiles->index(row, column);
        }
    }
    return QModelIndex();
}

// Each view is shown before it is read, since a view is refilled only when shown. The tile and row
// ticks come from Qt::UserRole, while the tree gives its check state as 0, 1 or 2.
ResultsProbe::Ticks ResultsProbe::ticks(const QString &path) const
{
    const int onScreen = shownView();
    Ticks result{false, false, -1};
    showView(TilesView);
    const QModelIndex tile = tileIndex(path);
    result.tile = tile.isValid() && tile.data(Qt::UserRole).toBool();
    showView(RowsView);
    // findItems matches column 0's display text exactly against path.
    const QList<QStandardItem *> rows = model("listView")->findItems(path);
    result.row = !rows.isEmpty() && rows.first()->data(Qt::UserRole).toBool();
    showView(TreeView);
    const QModelIndex tree = treeIndex(path);
    result.tree = tree.isValid() ? tree.data(Qt::CheckStateRole).toInt() : -1;
    showView(onScreen);
    return result;
}

QStringList ResultsProbe::selection() const
{
    auto *view = widget->findChild<QListView *>(QStringLiteral("listViewSelectedFiles"));
    return qobject_cast<QStringListModel *>(view->model())->stringList();
}

// Paths come from FilePathRole in column 0, in the rows view's order.
QStringList ResultsProbe::rowsPaths() const
{
    const int onScreen = shownView();
    showView(RowsView);
    QStringList paths;
    QStandardItemModel *rows = model("listView");
    for (int row = 0; row < rows->rowCount(); ++row)
        paths << rows->index(row, 0).data(FilePathRole).toString();
    showView(onScreen);
    return paths;
}

QString ResultsProbe::counter() const
{
    return text("filesCount");
}

QString ResultsProbe::text(const char *label) const
{
    return widget->findChild<QLabel *>(QLatin1String(label))->text();
}

bool ResultsProbe::downloadEnabled() const
{
    return widget->findChild<QLabel *>(QStringLiteral("labelDownload"))->isEnabled();
}

// Works on column 0 of the row. A partly checked box counts as not on, so asking for on presses
// space.
void ResultsProbe::tickInTree(const QModelIndex &index, bool on)
{
    auto *view = widget->findChild<QTreeView *>(QStringLiteral("treeView"));
    const QModelIndex box = index.sibling(index.row(), 0);
    if ((box.data(Qt::CheckStateRole).toInt() == Qt::Checked) == on)
        return;
    view->scrollTo(box);
    view->setCurrentIndex(box);
    // Space toggles the current item's check box, so the item is made current first.
    QTest::keyClick(view, Qt::Key_Space);
}

// Builds the same style option a delegate would, asks the style where the check indicator sits,
// and clicks its centre. The result reports whether the check state changed.
bool ResultsProbe::clickTreeBox(const QModelIndex &index)
{
    auto *view = widget->findChild<QTreeView *>(QStringLiteral("treeView"));
    view->scrollTo(index);
    // Where the view's delegate looks for a press on the box.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    if (index.data(Qt::DecorationRole).isValid())
        option.features |= QStyleOptionViewItem::HasDecoration;
    // Falls back to 16 by 16 when the view has no valid icon size set.
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    option.text = index.data().toString();
    option.widget = view;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    const int before = index.data(Qt::CheckStateRole).toInt();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    return index.data(Qt::CheckStateRole).toInt() != before;
}

// False when no tile has this path; otherwise scrolls to the tile and clicks the centre of its
// cell.
bool ResultsProbe::clickTile(const QString &path)
{
    auto *view = widget->findChild<QTableView *>(QStringLiteral("tableView"));
    const QModelIndex index = tileIndex(path);
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    return true;
}

// False when no label has this name.
bool ResultsProbe::clickLabel(const char *name)
{
    auto *label = widget->findChild<QLabel *>(QLatin1String(name));
    if (!label)
        return false;
    QTest::mouseClick(label, Qt::LeftButton);
    return true;
}

bool ResultsProbe::clickButton(const char *name)
{
    auto *button = widget->findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        return false;
    // click() fires the button at once, without any mouse events.
    button->click();
    return true;
}

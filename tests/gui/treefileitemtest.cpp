/*
 * Checks TreeFileItem, a QStandardItem subclass for one found file. It answers its path, type
 * text, size and date through the custom roles. Its display text stays the path with the base
 * folder cut off, whatever text is set. Other roles behave as in any QStandardItem. Setting a role
 * through the model emits dataChanged only when the value really changes, and clone copies every
 * role and the flags.
 */
#include "treefileitem.h"

#include "itemroles.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {
// The base is the folder the copies are stored in; path lies below it, so the expected display
// text is the part of path after base.
const QString base = QStringLiteral("/docs/VYR Recovery/{launch}");
const QString path = base + QStringLiteral("/R/DCIM/IMG_0001.JPG");

TreeFileItem *photo()
{
    // Returns a raw pointer the caller owns: the tests either wrap it in a unique_ptr or hand it
    // to a model, which then owns it.
    auto *item = new TreeFileItem(path, photoTypeText, QStringLiteral("4.5M"), QStringLiteral("02/03/2024 11:12:13"));
    item->setBasePath(base);
    return item;
}
} // namespace

class TreeFileItemTest : public QObject
{
    Q_OBJECT
private slots:
    void answersTheFoundFilesTexts();
    void changesSignalOnce_data();
    void changesSignalOnce();
    void cloneKeepsEverything();
};

void TreeFileItemTest::answersTheFoundFilesTexts()
{
    const std::unique_ptr<TreeFileItem> item(photo());
    QCOMPARE(item->type(), int(TreeFileItem::Type));
    QCOMPARE(item->path(), path);
    QCOMPARE(item->data(FilePathRole).toString(), path);
    QCOMPARE(item->data(FileTypeRole).toString(), photoTypeText);
    QCOMPARE(item->data(SizeRole).toString(), QStringLiteral("4.5M"));
    QCOMPARE(item->data(DateRole).toString(), QStringLiteral("02/03/2024 11:12:13"));
    // The display text is the path below the store, whatever is set.
    QCOMPARE(item->text(), QStringLiteral("/R/DCIM/IMG_0001.JPG"));
    item->setText(QStringLiteral("other"));
    QCOMPARE(item->text(), QStringLiteral("/R/DCIM/IMG_0001.JPG"));
    // Any other role is kept as any item keeps it.
    QVERIFY(!item->data(Qt::CheckStateRole).isValid());
    item->setCheckState(Qt::Checked);
    QCOMPARE(item->checkState(), Qt::Checked);
    item->setData(QStringLiteral("x"), Qt::ToolTipRole);
    QCOMPARE(item->data(Qt::ToolTipRole).toString(), QStringLiteral("x"));
    // A screen reader reads the row as it is seen: name, size and date, the
    // type as its description; never the stored copy's path.
    QCOMPARE(item->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("IMG_0001.JPG, 4.5M, 02/03/2024 11:12:13"));
    QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), photoTypeText);
}

void TreeFileItemTest::changesSignalOnce_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("told");
    QTest::newRow("ticked") << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked)) << 1;
    // changesSignalOnce starts the item Unchecked and photo already holds the size 4.5M, so
    // setting either value again is no change and must emit nothing.
    QTest::newRow("tick as it was") << int(Qt::CheckStateRole) << QVariant(int(Qt::Unchecked)) << 0;
    QTest::newRow("new size") << int(SizeRole) << QVariant(QStringLiteral("4.6M")) << 1;
    QTest::newRow("size as it was") << int(SizeRole) << QVariant(QStringLiteral("4.5M")) << 0;
    QTest::newRow("new date") << int(DateRole) << QVariant(QStringLiteral("03/03/2024 11:12:13")) << 1;
}

// Through the model, as a click on the box sets the tick.
void TreeFileItemTest::changesSignalOnce()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(int, told);
    QStandardItemModel model;
    TreeFileItem *item = photo();
    // Giving the item a check state before it joins the model gives the unchanged rows a value to
    // compare against.
    item->setCheckState(Qt::Unchecked);
    model.appendRow(item);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // setData must report success even when the value is unchanged and no signal follows.
    QVERIFY(model.setData(model.index(0, 0), value, role));
    QCOMPARE(changed.size(), told);
    if (told > 0)
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(model.index(0, 0).data(role), value);
}

void TreeFileItemTest::cloneKeepsEverything()
{
    const std::unique_ptr<TreeFileItem> item(photo());
    // Flags and a check state are set beyond what photo gives, so the clone is checked for them
    // too.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    const std::unique_ptr<QStandardItem> copy(item->clone());
    QCOMPARE(copy->type(), int(TreeFileItem::Type));
    // Display is compared as well, so the clone must show the same relative text as the original.
    for (int role : {int(FilePathRole), int(FileTypeRole), int(SizeRole), int(DateRole), int(Qt::DisplayRole),
                     int(Qt::CheckStateRole)})
        QCOMPARE(copy->data(role), item->data(role));
    QCOMPARE(copy->flags(), item->flags());
}

QTEST_GUILESS_MAIN(TreeFileItemTest)
#include "treefileitemtest.moc"

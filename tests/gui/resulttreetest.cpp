/*
 * Tests ResultTree, which fills a RecoveryFileTreeModel with TreeFileItems. Each file's path after
 * the base becomes a chain of reused, checkable folder rows, with the file's four-column row at
 * the end. The tests check the tree's shape and each cell's flags and roles, and that a folder is
 * ticked only when everything under it is. They also check that clear() empties the model at once
 * but deletes the old items later, and that a batch fill or a single late folder update gives the
 * same tree as adding files one by one. Each test builds its own model and a tree over it.
 */
#include "resulttree.h"

#include "itemroles.h"
#include "recoveryfiletreemodel.h"
#include "treefileitem.h"

#include <QStandardItemModel>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// The prefix handed to every addFile call as its base; the folders are taken only from the part of
// each path after it.
const QString base = QStringLiteral("/docs/VYR Recovery/{launch}");

// The item is created here and handed to the tree by addFile; its type text and "1.0K" size come
// back in columns 2 and 3 and through SizeRole and FileTypeRole.
TreeFileItem *fileItem(const QString &relative)
{
    return new TreeFileItem(base + relative, photoTypeText, QStringLiteral("1.0K"), QString());
}

// Counts its deletions, on whichever thread they come.
class CountedItem : public TreeFileItem
{
public:
    // The counter must outlive the item; it is atomic because the deferred deletion may run on
    // another thread.
    CountedItem(const QString &relative, std::atomic<int> *deleted)
        : TreeFileItem(base + relative, photoTypeText, QStringLiteral("1.0K"), QString())
        , deleted(deleted)
    {
    }
    ~CountedItem() override { ++*deleted; }

private:
    std::atomic<int> *deleted;
};

// Yields 0 for Qt::Unchecked and 2 for Qt::Checked. An item with no CheckStateRole also gives 0,
// so tests that need a box to exist check isValid() separately.
int state(const QStandardItem *item)
{
    return item->data(Qt::CheckStateRole).toInt();
}

// Every row below parent, depth first: name or path, tick and the size its
// last column shows.
QStringList dump(const QStandardItemModel &model, const QModelIndex &parent = QModelIndex(),
                 const QString &indent = QString())
{
    // Each line is indent, column 0 text, tick value and column 3 text. A folder's size cell is
    // empty, so a folder line ends in a space, e.g. "A 2 ".
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << indent + index.data(Qt::DisplayRole).toString() + QLatin1Char(' ')
                     + QString::number(index.data(Qt::CheckStateRole).toInt()) + QLatin1Char(' ')
                     + model.index(row, 3, parent).data().toString();
        // Each level down adds two spaces, so a file in A reads "  5.jpg 2 1.0K".
        lines += dump(model, index, indent + QLatin1String("  "));
    }
    return lines;
}
} // namespace

class ResultTreeTest : public QObject
{
    Q_OBJECT
private slots:
    void filesHangUnderReusedFolders();
    void fileRowHasFourColumns();
    void tickedFilesTickTheirFolders();
    void untickingOneFileUnticksAncestorsOnly();
    void setCheckedFindsEveryItemOfThePath();
    void clearForgetsFolders();
    void clearedItemsAreDeletedLater_data();
    void clearedItemsAreDeletedLater();
    void folderStatesAtOnceMatchOneByOne_data();
    void folderStatesAtOnceMatchOneByOne();
};

void ResultTreeTest::filesHangUnderReusedFolders()
{
    RecoveryFileTreeModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/DCIM/100CANON/IMG_0001.JPG"), base, false);
    tree.addFile(fileItem("/R/DCIM/100CANON/IMG_0002.JPG"), base, false);
    tree.addFile(fileItem("/R/root.jpg"), base, false);
    tree.addFile(fileItem("/R/vol_0/DCIM/IMG_0003.JPG"), base, false);

    QStandardItem *root = tree.root();
    // Two top rows: the DCIM folder and root.jpg, which lies directly under /R. Neither R nor
    // vol_0 becomes a folder row.
    QCOMPARE(root->rowCount(), 2);
    QStandardItem *dcim = root->child(0);
    QCOMPARE(dcim->text(), QStringLiteral("DCIM"));
    // A folder's FilePathRole is its own name, not a full path.
    QCOMPARE(dcim->data(FilePathRole).toString(), QStringLiteral("DCIM"));
    QVERIFY(dcim->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(dcim->flags() & Qt::ItemIsSelectable));
    QVERIFY(!(dcim->flags() & Qt::ItemIsEditable));
    // The vol_0 file reuses DCIM; 100CANON holds both of its files.
    QCOMPARE(dcim->rowCount(), 2);
    QStandardItem *canon = dcim->child(0);
    QCOMPARE(canon->text(), QStringLiteral("100CANON"));
    QCOMPARE(canon->rowCount(), 2);
    // Files keep their full path, base included, in FilePathRole.
    QCOMPARE(canon->child(1)->data(FilePathRole).toString(), base + "/R/DCIM/100CANON/IMG_0002.JPG");
    QCOMPARE(dcim->child(1)->data(FilePathRole).toString(), base + "/R/vol_0/DCIM/IMG_0003.JPG");
    // A file with no folder above it shows its path from /R rather than its bare name.
    QCOMPARE(root->child(1)->data(Qt::DisplayRole).toString(), QStringLiteral("/R/root.jpg"));
    // Asking again for an existing folder must return that row, not add a second one.
    QCOMPARE(tree.findOrAddFolder(root, "DCIM"), dcim);
    QCOMPARE(tree.findOrAddFolder(dcim, "100CANON"), canon);
    // Every folder has its box from the first file on, unticked.
    QVERIFY(dcim->data(Qt::CheckStateRole).isValid());
    QCOMPARE(state(dcim), int(Qt::Unchecked));
}

void ResultTreeTest::fileRowHasFourColumns()
{
    RecoveryFileTreeModel model;
    ResultTree tree(&model);
    TreeFileItem *item = fileItem("/R/a.jpg");
    // The third argument is the file's starting tick: true gives Qt::Checked.
    tree.addFile(item, base, true);
    tree.addFile(fileItem("/R/DCIM/b.jpg"), base, false);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.item(0, 0), item);
    QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(item->flags() & Qt::ItemIsSelectable);
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
    QCOMPARE(state(item), int(Qt::Checked));
    // The file's other cells, at the top and in a folder, show its texts and
    // answer its roles, without a box and not editable.
    const QModelIndex folder = model.index(1, 0);
    QCOMPARE(folder.data().toString(), QStringLiteral("DCIM"));
    // The same checks run for a top-level file row and for a file row inside a folder.
    for (const QModelIndex &first : {model.index(0, 0), model.index(0, 0, folder)}) {
        for (int column = 1; column < 4; ++column) {
            const QModelIndex cell = first.sibling(first.row(), column);
            QVERIFY(cell.isValid());
            QVERIFY(!(cell.flags() & Qt::ItemIsUserCheckable));
            QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
            QVERIFY(cell.flags() & Qt::ItemIsSelectable);
            QCOMPARE(cell.data(SizeRole).toString(), QStringLiteral("1.0K"));
            QCOMPARE(cell.data(FileTypeRole).toString(), photoTypeText);
            // Every cell of a file row carries the same path as column 0, so a click on any column
            // finds the file.
            QCOMPARE(cell.data(FilePathRole), first.data(FilePathRole));
            QVERIFY(!cell.data(Qt::CheckStateRole).isValid());
        }
        QCOMPARE(first.sibling(first.row(), 2).data().toString(), photoTypeText);
        QCOMPARE(first.sibling(first.row(), 3).data().toString(), QStringLiteral("1.0K"));
    }
    // The folder row's cells stay empty.
    QCOMPARE(folder.sibling(1, 3).data().toString(), QString());
    QVERIFY(!folder.sibling(1, 3).data(FilePathRole).isValid());
    // fileItems looks items up by full path.
    QCOMPARE(tree.fileItems(base + "/R/a.jpg"), QVector<TreeFileItem *>({item}));
}

void ResultTreeTest::tickedFilesTickTheirFolders()
{
    RecoveryFileTreeModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/A/B/1.jpg"), base, false);
    tree.addFile(fileItem("/R/A/B/2.jpg"), base, false);
    tree.addFile(fileItem("/R/A/3.jpg"), base, false);
    QStandardItem *a = tree.root()->child(0);
    QStandardItem *b = a->child(0);

    tree.setChecked(base + "/R/A/B/1.jpg", true);
    // B stays unticked while one of its two files is still unticked.
    QCOMPARE(state(b), int(Qt::Unchecked));
    tree.setChecked(base + "/R/A/B/2.jpg", true);
    QCOMPARE(state(b), int(Qt::Checked));
    // A also holds 3.jpg, which is still unticked, so it stays unticked even though B is now
    // ticked.
    QCOMPARE(state(a), int(Qt::Unchecked));
    tree.setChecked(base + "/R/A/3.jpg", true);
    QCOMPARE(state(a), int(Qt::Checked));

    // A new file in a ticked folder unticks it and the folders above.
    tree.addFile(fileItem("/R/A/B/4.jpg"), base, false);
    // The new file is unticked, so B and A can no longer count as fully ticked.
    QCOMPARE(state(b), int(Qt::Unchecked));
    QCOMPARE(state(a), int(Qt::Unchecked));
}

void ResultTreeTest::untickingOneFileUnticksAncestorsOnly()
{
    RecoveryFileTreeModel model;
    ResultTree tree(&model);
    const QStringList files{"/R/A/B/1.jpg", "/R/A/B/2.jpg", "/R/A/B/3.jpg", "/R/A/4.jpg"};
    for (const QString &file : files)
        tree.addFile(fileItem(file), base, false);
    for (const QString &file : files)
        tree.setChecked(base + file, true);
    QStandardItem *a = tree.root()->child(0);
    QStandardItem *b = a->child(0);
    QCOMPARE(state(a), int(Qt::Checked));

    // Only the folders on this file's way up lose their tick; the sibling files keep theirs.
    tree.setChecked(base + "/R/A/B/2.jpg", false);
    QCOMPARE(state(b), int(Qt::Unchecked));
    QCOMPARE(state(a), int(Qt::Unchecked));
    QCOMPARE(state(b->child(0)), int(Qt::Checked));
    QCOMPARE(state(b->child(1)), int(Qt::Unchecked));
    QCOMPARE(state(b->child(2)), int(Qt::Checked));
    QCOMPARE(state(a->child(1)), int(Qt::Checked));
}

void ResultTreeTest::setCheckedFindsEveryItemOfThePath()
{
    RecoveryFileTreeModel model;
    ResultTree tree(&model);
    TreeFileItem *first = fileItem("/R/A/1.jpg");
    // Two separate items with the same path: setChecked must reach both.
    TreeFileItem *second = fileItem("/R/A/1.jpg");
    tree.addFile(first, base, false);
    tree.addFile(second, base, false);
    QCOMPARE(tree.fileItems(base + "/R/A/1.jpg"), QVector<TreeFileItem *>({first, second}));
    tree.setChecked(base + "/R/A/1.jpg", true);
    QStandardItem *a = tree.root()->child(0);
    QCOMPARE(state(a->child(0)), int(Qt::Checked));
    QCOMPARE(state(a->child(1)), int(Qt::Checked));
    QCOMPARE(state(a), int(Qt::Checked));
    // A path no item carries changes nothing.
    tree.setChecked(base + "/R/A/none.jpg", false);
    QCOMPARE(state(a), int(Qt::Checked));
}

void ResultTreeTest::clearForgetsFolders()
{
    RecoveryFileTreeModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/A/1.jpg"), base, false);
    // clear() must also forget the folder rows it built. Otherwise the next file would be hung
    // under a row that is no longer in the model.
    tree.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(tree.fileItems(base + "/R/A/1.jpg").isEmpty());
    tree.addFile(fileItem("/R/A/2.jpg"), base, false);
    QCOMPARE(tree.root()->rowCount(), 1);
    QCOMPARE(tree.root()->child(0)->rowCount(), 1);
}

void ResultTreeTest::clearedItemsAreDeletedLater_data()
{
    QTest::addColumn<int>("clears");
    QTest::addColumn<bool>("treeDestroyed");
    QTest::newRow("one clear") << 1 << false;
    QTest::newRow("two clears in one turn") << 2 << false;
    QTest::newRow("tree destroyed in the same turn") << 2 << true;
}

// Each round adds four CountedItems, three by addFiles and one by addFile, so made ends at 4 or 8.
void ResultTreeTest::clearedItemsAreDeletedLater()
{
    QFETCH(int, clears);
    QFETCH(bool, treeDestroyed);
    std::atomic<int> deleted {0};
    int made = 0;
    RecoveryFileTreeModel model;
    auto tree = std::make_unique<ResultTree>(&model);
    for (int clear = 0; clear < clears; ++clear) {
        QVector<TreeFileItem *> items;
        for (const char *file : {"/R/A/1.jpg", "/R/A/B/2.jpg", "/R/3.jpg"})
            items << new CountedItem(QLatin1String(file), &deleted);
        // addFiles takes one tick per item, in the same order as the items.
        tree->addFiles(items, base, QVector<bool>(items.size(), true));
        tree->addFile(new CountedItem(QStringLiteral("/R/A/4.jpg"), &deleted), base, false);
        made += items.size() + 1;
        tree->clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(tree->fileItems(base + "/R/A/1.jpg").isEmpty());
    }
    // Not while the user waits for the refill.
    QCOMPARE(deleted.load(), 0);
    if (treeDestroyed) {
        // Destroying the tree must delete every item still waiting, at once and with no event loop
        // turn.
        tree.reset();
        QCOMPARE(deleted.load(), made);
        return;
    }
    // QTRY_COMPARE runs the event loop until the deferred deletions have all happened.
    QTRY_COMPARE(deleted.load(), made);
    // The tree goes on from an empty one.
    tree->addFile(fileItem("/R/A/5.jpg"), base, true);
    // The new file ticks its fresh folder A, and nothing is left from the cleared rounds.
    QCOMPARE(dump(model), QStringList({"A 2 ", "  5.jpg 2 1.0K"}));
}

void ResultTreeTest::folderStatesAtOnceMatchOneByOne_data()
{
    // One character per file of the test's list, in order; '1' means added ticked.
    QTest::addColumn<QString>("ticks");
    QTest::newRow("none") << "0000000000";
    QTest::newRow("all") << "1111111111";
    QTest::newRow("all but the last") << "1111111110";
    QTest::newRow("all but the first") << "0111111111";
    // Only F, holding 9.jpg and 10.jpg, is fully ticked, so F and E end ticked. B has the unticked
    // 5.jpg in D below it, so B and A stay unticked, and C holds only unticked files.
    QTest::newRow("one folder full") << "1110000111";
    QTest::newRow("mixed") << "1010110011";
}

void ResultTreeTest::folderStatesAtOnceMatchOneByOne()
{
    QFETCH(QString, ticks);
    const QStringList files{"/R/A/B/1.jpg", "/R/A/B/2.jpg", "/R/A/3.jpg",   "/R/C/4.jpg",   "/R/A/B/D/5.jpg",
                            "/R/6.jpg",     "/R/C/7.jpg",   "/R/A/8.jpg",   "/R/E/F/9.jpg", "/R/E/F/10.jpg"};
    // Three ways to build the same tree: file by file, file by file with one folder update at the
    // end, and one addFiles batch.
    RecoveryFileTreeModel oneByOne;
    RecoveryFileTreeModel atOnce;
    RecoveryFileTreeModel refill;
    ResultTree first(&oneByOne);
    ResultTree second(&atOnce);
    ResultTree third(&refill);
    QVector<TreeFileItem *> items;
    QVector<bool> states;
    for (int i = 0; i < files.size(); ++i) {
        const bool ticked = ticks.at(i) == QLatin1Char('1');
        first.addFile(fileItem(files.at(i)), base, ticked);
        // The fourth argument is false here, and the folder states come only from the
        // updateFolderStates call that follows.
        second.addFile(fileItem(files.at(i)), base, ticked, false);
        items << fileItem(files.at(i));
        states << ticked;
    }
    second.updateFolderStates();
    // A refill's files at once: the same tree, the same ticks.
    third.addFiles(items, base, states);
    // The batch must give the same rows, order, ticks and sizes as one-by-one adding.
    QCOMPARE(dump(refill), dump(oneByOne));
    // The batch keeps the given items themselves and lists them by path.
    QCOMPARE(third.fileItems(base + files.at(4)), QVector<TreeFileItem *>({items.at(4)}));
    // Files that arrive after it go into the refill's folders.
    first.addFile(fileItem("/R/A/B/11.jpg"), base, true);
    third.addFile(fileItem("/R/A/B/11.jpg"), base, true);
    first.addFile(fileItem("/R/12.jpg"), base, false);
    third.addFile(fileItem("/R/12.jpg"), base, false);
    QCOMPARE(dump(refill), dump(oneByOne));
    // Each folder name appears once in the tree, so the recursive search yields exactly one row
    // per model. That lets the deferred-update tree's folder boxes be compared with the one-by-one
    // tree's.
    for (const char *folder : {"A", "B", "D", "C", "E", "F"}) {
        const QList<QStandardItem *> a = oneByOne.findItems(QLatin1String(folder), Qt::MatchExactly | Qt::MatchRecursive);
        const QList<QStandardItem *> b = atOnce.findItems(QLatin1String(folder), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        QVERIFY(b.first()->data(Qt::CheckStateRole).isValid());
        QCOMPARE(state(b.first()), state(a.first()));
    }
}

QTEST_GUILESS_MAIN(ResultTreeTest)
#include "resulttreetest.moc"

#include "resulttree.h"

#include "itemroles.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {
const QString base = QStringLiteral("/docs/VYR Recovery/{launch}");

QStandardItem *fileItem(const QString &relative)
{
    auto *item = new QStandardItem;
    item->setData(base + relative, FilePathRole);
    item->setData(photoTypeText, FileTypeRole);
    item->setData(QStringLiteral("1.0K"), SizeRole);
    item->setData(false, Qt::UserRole);
    return item;
}

int state(const QStandardItem *item)
{
    return item->data(Qt::CheckStateRole).toInt();
}

// Every row below parent, depth first: name or path, tick and column count.
QStringList dump(const QStandardItem *parent, const QString &indent = QString())
{
    QStringList lines;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem *item = parent->child(row, 0);
        lines << indent + item->data(Qt::DisplayRole).toString() + QLatin1Char(' ')
                     + QString::number(state(item)) + QLatin1Char(' ')
                     + QString::number(parent->child(row, 3) ? 4 : 1);
        lines += dump(item, indent + QLatin1String("  "));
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
    void folderStatesAtOnceMatchOneByOne_data();
    void folderStatesAtOnceMatchOneByOne();
};

void ResultTreeTest::filesHangUnderReusedFolders()
{
    QStandardItemModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/DCIM/100CANON/IMG_0001.JPG"), base, false);
    tree.addFile(fileItem("/R/DCIM/100CANON/IMG_0002.JPG"), base, false);
    tree.addFile(fileItem("/R/root.jpg"), base, false);
    tree.addFile(fileItem("/R/vol_0/DCIM/IMG_0003.JPG"), base, false);

    QStandardItem *root = tree.root();
    QCOMPARE(root->rowCount(), 2);
    QStandardItem *dcim = root->child(0);
    QCOMPARE(dcim->text(), QStringLiteral("DCIM"));
    QCOMPARE(dcim->data(FilePathRole).toString(), QStringLiteral("DCIM"));
    QVERIFY(dcim->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(dcim->flags() & Qt::ItemIsSelectable));
    QVERIFY(!(dcim->flags() & Qt::ItemIsEditable));
    // The vol_0 file reuses DCIM; 100CANON holds both of its files.
    QCOMPARE(dcim->rowCount(), 2);
    QStandardItem *canon = dcim->child(0);
    QCOMPARE(canon->text(), QStringLiteral("100CANON"));
    QCOMPARE(canon->rowCount(), 2);
    QCOMPARE(canon->child(1)->data(FilePathRole).toString(), base + "/R/DCIM/100CANON/IMG_0002.JPG");
    QCOMPARE(dcim->child(1)->data(FilePathRole).toString(), base + "/R/vol_0/DCIM/IMG_0003.JPG");
    QCOMPARE(root->child(1)->data(Qt::DisplayRole).toString(), QStringLiteral("/R/root.jpg"));
    QCOMPARE(tree.findOrAddFolder(root, "DCIM"), dcim);
    QCOMPARE(tree.findOrAddFolder(dcim, "100CANON"), canon);
    // Every folder has its box from the first file on, unticked.
    QVERIFY(dcim->data(Qt::CheckStateRole).isValid());
    QCOMPARE(state(dcim), int(Qt::Unchecked));
}

void ResultTreeTest::fileRowHasFourColumns()
{
    QStandardItemModel model;
    ResultTree tree(&model);
    QStandardItem *item = fileItem("/R/a.jpg");
    tree.addFile(item, base, true);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.item(0, 0), item);
    QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(item->flags() & Qt::ItemIsSelectable);
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
    QCOMPARE(state(item), int(Qt::Checked));
    for (int column = 1; column < 4; ++column) {
        QStandardItem *copy = model.item(0, column);
        QVERIFY(!(copy->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!(copy->flags() & Qt::ItemIsEditable));
        QCOMPARE(copy->data(SizeRole).toString(), QStringLiteral("1.0K"));
        QCOMPARE(copy->data(FileTypeRole).toString(), photoTypeText);
        QVERIFY(!copy->data(Qt::CheckStateRole).isValid() || column == 0);
    }
    QCOMPARE(tree.fileItems(base + "/R/a.jpg"), QVector<QStandardItem *>({item}));
}

void ResultTreeTest::tickedFilesTickTheirFolders()
{
    QStandardItemModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/A/B/1.jpg"), base, false);
    tree.addFile(fileItem("/R/A/B/2.jpg"), base, false);
    tree.addFile(fileItem("/R/A/3.jpg"), base, false);
    QStandardItem *a = tree.root()->child(0);
    QStandardItem *b = a->child(0);

    tree.setChecked(base + "/R/A/B/1.jpg", true);
    QCOMPARE(state(b), int(Qt::Unchecked));
    tree.setChecked(base + "/R/A/B/2.jpg", true);
    QCOMPARE(state(b), int(Qt::Checked));
    QCOMPARE(state(a), int(Qt::Unchecked));
    tree.setChecked(base + "/R/A/3.jpg", true);
    QCOMPARE(state(a), int(Qt::Checked));

    // A new file in a ticked folder unticks it and the folders above.
    tree.addFile(fileItem("/R/A/B/4.jpg"), base, false);
    QCOMPARE(state(b), int(Qt::Unchecked));
    QCOMPARE(state(a), int(Qt::Unchecked));
}

void ResultTreeTest::untickingOneFileUnticksAncestorsOnly()
{
    QStandardItemModel model;
    ResultTree tree(&model);
    const QStringList files{"/R/A/B/1.jpg", "/R/A/B/2.jpg", "/R/A/B/3.jpg", "/R/A/4.jpg"};
    for (const QString &file : files)
        tree.addFile(fileItem(file), base, false);
    for (const QString &file : files)
        tree.setChecked(base + file, true);
    QStandardItem *a = tree.root()->child(0);
    QStandardItem *b = a->child(0);
    QCOMPARE(state(a), int(Qt::Checked));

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
    QStandardItemModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/A/1.jpg"), base, false);
    tree.addFile(fileItem("/R/A/1.jpg"), base, false);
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
    QStandardItemModel model;
    ResultTree tree(&model);
    tree.addFile(fileItem("/R/A/1.jpg"), base, false);
    tree.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(tree.fileItems(base + "/R/A/1.jpg").isEmpty());
    tree.addFile(fileItem("/R/A/2.jpg"), base, false);
    QCOMPARE(tree.root()->rowCount(), 1);
    QCOMPARE(tree.root()->child(0)->rowCount(), 1);
}

void ResultTreeTest::folderStatesAtOnceMatchOneByOne_data()
{
    QTest::addColumn<QString>("ticks");
    QTest::newRow("none") << "0000000000";
    QTest::newRow("all") << "1111111111";
    QTest::newRow("all but the last") << "1111111110";
    QTest::newRow("all but the first") << "0111111111";
    QTest::newRow("one folder full") << "1110000111";
    QTest::newRow("mixed") << "1010110011";
}

void ResultTreeTest::folderStatesAtOnceMatchOneByOne()
{
    QFETCH(QString, ticks);
    const QStringList files{"/R/A/B/1.jpg", "/R/A/B/2.jpg", "/R/A/3.jpg",   "/R/C/4.jpg",   "/R/A/B/D/5.jpg",
                            "/R/6.jpg",     "/R/C/7.jpg",   "/R/A/8.jpg",   "/R/E/F/9.jpg", "/R/E/F/10.jpg"};
    QStandardItemModel oneByOne;
    QStandardItemModel atOnce;
    QStandardItemModel refill;
    ResultTree first(&oneByOne);
    ResultTree second(&atOnce);
    ResultTree third(&refill);
    QVector<QStandardItem *> items;
    QVector<bool> states;
    for (int i = 0; i < files.size(); ++i) {
        const bool ticked = ticks.at(i) == QLatin1Char('1');
        first.addFile(fileItem(files.at(i)), base, ticked);
        second.addFile(fileItem(files.at(i)), base, ticked, false);
        items << fileItem(files.at(i));
        states << ticked;
    }
    second.updateFolderStates();
    // A refill's files at once: the same tree, the same ticks.
    third.addFiles(items, base, states);
    QCOMPARE(dump(refill.invisibleRootItem()), dump(oneByOne.invisibleRootItem()));
    QCOMPARE(third.fileItems(base + files.at(4)), QVector<QStandardItem *>({items.at(4)}));
    // Files that arrive after it go into the refill's folders.
    first.addFile(fileItem("/R/A/B/11.jpg"), base, true);
    third.addFile(fileItem("/R/A/B/11.jpg"), base, true);
    first.addFile(fileItem("/R/12.jpg"), base, false);
    third.addFile(fileItem("/R/12.jpg"), base, false);
    QCOMPARE(dump(refill.invisibleRootItem()), dump(oneByOne.invisibleRootItem()));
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

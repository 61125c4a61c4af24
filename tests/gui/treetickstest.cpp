#include "treeticks.h"

#include "itemroles.h"
#include "recoveryfiletreemodel.h"
#include "resulttree.h"
#include "treefileitem.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString base = QStringLiteral("/docs/VYR Recovery/{launch}");

QString path(const char *relative)
{
    return base + QLatin1String(relative);
}

int state(const QStandardItem *item)
{
    return item->data(Qt::CheckStateRole).toInt();
}

// DCIM holding 100CANON (two photos) and one photo of its own, and a file
// at the drive's root.
struct Tree
{
    Tree()
    {
        for (const char *file : {"/R/DCIM/100CANON/A.JPG", "/R/DCIM/100CANON/B.JPG", "/R/DCIM/C.JPG", "/R/root.jpg"})
            tree.addFile(new TreeFileItem(path(file), photoTypeText, QStringLiteral("1.0K"), QString()), base, false);
    }
    QStandardItem *dcim() const { return tree.root()->child(0); }
    QStandardItem *canon() const { return dcim()->child(0); }
    QStandardItem *file(const char *relative) const { return tree.fileItems(path(relative)).value(0); }

    RecoveryFileTreeModel model;
    ResultTree tree{&model};
    TreeTicks ticks{&model, &tree};
};

QStringList ticked(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &call : spy)
        result << call.at(0).toString().mid(base.size()) + (call.at(1).toBool() ? " on" : " off");
    return result;
}
} // namespace

class TreeTicksTest : public QObject
{
    Q_OBJECT
private slots:
    void folderClickPassesDown();
    void untickedFolderLeavesMixedFilesAlone();
    void fileClickUpdatesFolders();
    void userChangeIsToldPageChangeIsNot();
    void tickAllTicksEveryTopItem();
};

void TreeTicksTest::folderClickPassesDown()
{
    Tree t;
    QSignalSpy files(&t.ticks, &TreeTicks::fileTicked);
    QSignalSpy changes(&t.ticks, &TreeTicks::tickChanged);
    // What the box did before the click is reported.
    {
        const TreeTicks::Quiet quiet(t.ticks);
        t.dcim()->setData(Qt::Checked, Qt::CheckStateRole);
    }
    t.ticks.click(t.dcim()->index());
    QCOMPARE(ticked(files), (QStringList{"/R/DCIM/100CANON/A.JPG on", "/R/DCIM/100CANON/B.JPG on", "/R/DCIM/C.JPG on"}));
    QCOMPARE(state(t.canon()), int(Qt::Checked));
    QCOMPARE(state(t.file("/R/DCIM/C.JPG")), int(Qt::Checked));
    QCOMPARE(state(t.file("/R/root.jpg")), int(Qt::Unchecked));
    // The page's own changes made none of these.
    QCOMPARE(changes.count(), 0);
    // Unticked again, all below go.
    files.clear();
    {
        const TreeTicks::Quiet quiet(t.ticks);
        t.dcim()->setData(Qt::Unchecked, Qt::CheckStateRole);
    }
    t.ticks.click(t.dcim()->index());
    QCOMPARE(files.count(), 3);
    QCOMPARE(state(t.file("/R/DCIM/100CANON/B.JPG")), int(Qt::Unchecked));
    // Another column than the first is no click on the box.
    files.clear();
    t.ticks.click(t.model.index(0, 2));
    QCOMPARE(files.count(), 0);
}

void TreeTicksTest::untickedFolderLeavesMixedFilesAlone()
{
    Tree t;
    t.ticks.setChecked(path("/R/DCIM/C.JPG"), true);
    QSignalSpy files(&t.ticks, &TreeTicks::fileTicked);
    // A folder that was not all ticked goes on being so: its unticking
    // touches none of its files.
    t.ticks.click(t.dcim()->index());
    QCOMPARE(files.count(), 0);
    QCOMPARE(state(t.file("/R/DCIM/C.JPG")), int(Qt::Checked));
}

void TreeTicksTest::fileClickUpdatesFolders()
{
    Tree t;
    QSignalSpy files(&t.ticks, &TreeTicks::fileTicked);
    for (const char *name : {"/R/DCIM/100CANON/A.JPG", "/R/DCIM/100CANON/B.JPG"}) {
        const TreeTicks::Quiet quiet(t.ticks);
        t.file(name)->setData(Qt::Checked, Qt::CheckStateRole);
        t.ticks.click(t.file(name)->index());
    }
    QCOMPARE(ticked(files), (QStringList{"/R/DCIM/100CANON/A.JPG on", "/R/DCIM/100CANON/B.JPG on"}));
    QCOMPARE(state(t.canon()), int(Qt::Checked));
    QCOMPARE(state(t.dcim()), int(Qt::Unchecked));
    // setChecked goes up too, and tells nobody.
    t.ticks.setChecked(path("/R/DCIM/C.JPG"), true);
    QCOMPARE(state(t.dcim()), int(Qt::Checked));
    QCOMPARE(files.count(), 2);
}

void TreeTicksTest::userChangeIsToldPageChangeIsNot()
{
    Tree t;
    QSignalSpy changes(&t.ticks, &TreeTicks::tickChanged);
    QSignalSpy files(&t.ticks, &TreeTicks::fileTicked);
    // As the space key does: the model's tick changes, no click follows.
    QVERIFY(t.model.setData(t.file("/R/root.jpg")->index(), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toModelIndex(), t.file("/R/root.jpg")->index());
    // Other roles are no tick.
    t.file("/R/root.jpg")->setData(QStringLiteral("x"), Qt::ToolTipRole);
    QCOMPARE(changes.count(), 1);
    // The page's own changes are not told.
    t.ticks.setChecked(path("/R/DCIM/C.JPG"), true);
    t.ticks.tickAll(true);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(files.count(), 4);
}

void TreeTicksTest::tickAllTicksEveryTopItem()
{
    Tree t;
    QSignalSpy files(&t.ticks, &TreeTicks::fileTicked);
    t.ticks.tickAll(true);
    QCOMPARE(files.count(), 4);
    for (const char *name : {"/R/DCIM/100CANON/A.JPG", "/R/DCIM/100CANON/B.JPG", "/R/DCIM/C.JPG", "/R/root.jpg"})
        QCOMPARE(state(t.file(name)), int(Qt::Checked));
    QCOMPARE(state(t.canon()), int(Qt::Checked));
    files.clear();
    t.ticks.tickAll(false);
    QCOMPARE(ticked(files).last(), QStringLiteral("/R/root.jpg off"));
    QCOMPARE(files.count(), 4);
    QCOMPARE(state(t.dcim()), int(Qt::Unchecked));
}

QTEST_GUILESS_MAIN(TreeTicksTest)
#include "treetickstest.moc"

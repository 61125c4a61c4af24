/*
 * Checks TickSelection, an ordered list of paths that may hold the same path more than once,
 * through its changed signal. Single adds, removes and clears each announce. Batch guards hold
 * announcements back until the outermost guard ends, then announce once, and only if something
 * changed. The mass operations selectAll, unselectAll, takeInLaterFiles and keepOnly announce at
 * most once. Spies are made after any setup, so only the calls under test are counted.
 */
#include "tickselection.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds a vector of paths from Latin-1 literals so data rows can be written as brace lists; an
// empty list gives an empty vector.
QVector<QString> paths(std::initializer_list<const char *> names)
{
    QVector<QString> result;
    for (const char *name : names)
        result.append(QString::fromLatin1(name));
    return result;
}
} // namespace

class TickSelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void eachChangeIsAnnounced();
    void batchAnnouncesOnceAtItsEnd();
    void massChanges_data();
    void massChanges();
    void keepOnlyPrunes();
};

void TickSelectionTest::eachChangeIsAnnounced()
{
    TickSelection selection;
    QSignalSpy changed(&selection, &TickSelection::changed);
    selection.add(QStringLiteral("/a"));
    selection.add(QStringLiteral("/b"));
    // Adding a path already present appends a second entry and still announces, so the list keeps
    // duplicates in the order they were added.
    selection.add(QStringLiteral("/a"));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(selection.toList(), (QStringList{"/a", "/b", "/a"}));
    // The first of two equal entries goes.
    QVERIFY(selection.remove(QStringLiteral("/a")));
    QCOMPARE(selection.toList(), (QStringList{"/b", "/a"}));
    QCOMPARE(selection.last(), QStringLiteral("/a"));
    QVERIFY(!selection.remove(QStringLiteral("/none")));
    QCOMPARE(changed.count(), 5);
    selection.clear();
    QVERIFY(selection.isEmpty());
    QCOMPARE(changed.count(), 6);
}

void TickSelectionTest::batchAnnouncesOnceAtItsEnd()
{
    TickSelection selection;
    QSignalSpy changed(&selection, &TickSelection::changed);
    {
        // Batches nest: when the inner guard ends at its closing brace it announces nothing,
        // because the outer guard is still alive, so neither the 100 adds nor the later remove is
        // told yet.
        const TickSelection::Batch outer(selection);
        {
            const TickSelection::Batch inner(selection);
            for (int i = 0; i < 100; ++i)
                selection.add(QStringLiteral("/f%1").arg(i));
        }
        QCOMPARE(changed.count(), 0);
        selection.remove(QStringLiteral("/f7"));
        QCOMPARE(changed.count(), 0);
    }
    // Only the end of the outermost guard announces, once for all 101 changes; 100 adds minus the
    // removed /f7 leaves 99 entries.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(selection.size(), 99);
    // A batch that changed nothing says nothing.
    { const TickSelection::Batch idle(selection); }
    QCOMPARE(changed.count(), 1);
}

void TickSelectionTest::massChanges_data()
{
    QTest::addColumn<QVector<QString>>("before");
    QTest::addColumn<int>("call"); // 0 select all, 1 unselect all, 2 take in later files
    QTest::addColumn<QVector<QString>>("after");
    QTest::addColumn<QVector<QString>>("taken");
    const QVector<QString> shown = paths({"/a", "/b", "/c"});
    // Select all replaces the old selection with the shown paths in their order: /x, which is not
    // shown, is dropped, and /b is not doubled.
    QTest::newRow("select all replaces") << paths({"/x", "/b"}) << 0 << shown << QVector<QString>();
    QTest::newRow("unselect all") << shown << 1 << QVector<QString>() << QVector<QString>();
    // Only shown paths not yet selected are appended after the existing entries, in shown order,
    // and returned: /b stays first, then /a and /c follow.
    QTest::newRow("later files join") << paths({"/b"}) << 2 << paths({"/b", "/a", "/c"}) << paths({"/a", "/c"});
    // When every shown path is already selected nothing is taken, and massChanges then expects no
    // announcement.
    QTest::newRow("nothing later") << shown << 2 << shown << QVector<QString>();
}

void TickSelectionTest::massChanges()
{
    QFETCH(QVector<QString>, before);
    QFETCH(int, call);
    QFETCH(QVector<QString>, after);
    QFETCH(QVector<QString>, taken);
    TickSelection selection;
    for (const QString &path : before)
        selection.add(path);
    // The spy is made after the before entries are added, so it counts only the mass call.
    QSignalSpy changed(&selection, &TickSelection::changed);
    const QVector<QString> shown = paths({"/a", "/b", "/c"});
    QVector<QString> joined;
    if (call == 0)
        selection.selectAll(shown);
    else if (call == 1)
        selection.unselectAll();
    else
        joined = selection.takeInLaterFiles(shown);
    QCOMPARE(selection.toVector(), after);
    QCOMPARE(joined, taken);
    // Each mass call announces exactly once, except a takeInLaterFiles that took nothing, which
    // stays silent.
    QCOMPARE(changed.count(), taken.isEmpty() && call == 2 ? 0 : 1);
}

void TickSelectionTest::keepOnlyPrunes()
{
    TickSelection selection;
    // /v.mp4 is added twice, so keepOnly has to deal with a duplicate entry.
    for (const QString &path : paths({"/a.jpg", "/v.mp4", "/b.jpg", "/v.mp4"}))
        selection.add(path);
    QSignalSpy changed(&selection, &TickSelection::changed);
    // keepOnly returns whether it removed anything; here every entry, duplicates included, is in
    // the allowed set, so it returns false and announces nothing.
    QVERIFY(!selection.keepOnly(paths({"/a.jpg", "/b.jpg", "/v.mp4"})));
    QCOMPARE(changed.count(), 0);
    // Entries outside the allowed set go, both /v.mp4 entries among them; /c.jpg is allowed but
    // was never selected and is not added.
    QVERIFY(selection.keepOnly(paths({"/a.jpg", "/b.jpg", "/c.jpg"})));
    QCOMPARE(selection.toVector(), paths({"/a.jpg", "/b.jpg"}));
    QCOMPARE(changed.count(), 1);
    // An empty allowed set removes every entry and announces once.
    QVERIFY(selection.keepOnly({}));
    QVERIFY(selection.isEmpty());
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(TickSelectionTest)
#include "tickselectiontest.moc"

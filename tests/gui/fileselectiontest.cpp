/*
 * Checks FileSelection as an ordered list of path strings. Entries keep the order they were
 * appended in, and removeFirst drops only the earliest matching entry and reports whether it found
 * one. A cleared selection can be filled again. Each test builds its own selection, so no state
 * passes between tests.
 */
#include "fileselection.h"

#include <QtTest>

class FileSelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void keepsTickOrder();
    void removesFirstOfDuplicates();
    void removingUnknownPathChangesNothing();
    void manyRemovalsKeepOrder();
    void clearEmpties();
};

void FileSelectionTest::keepsTickOrder()
{
    FileSelection selection;
    QVERIFY(selection.isEmpty());
    // An empty selection gives a null QString from last rather than failing.
    QCOMPARE(selection.last(), QString());
    selection.append("c");
    selection.append("a");
    selection.append("b");
    QCOMPARE(selection.toList(), QStringList({"c", "a", "b"}));
    QCOMPARE(selection.toVector(), QVector<QString>({"c", "a", "b"}));
    QCOMPARE(selection.size(), 3);
    QCOMPARE(selection.last(), QStringLiteral("b"));
    QVERIFY(selection.contains("a"));
    QVERIFY(!selection.contains("d"));
}

void FileSelectionTest::removesFirstOfDuplicates()
{
    FileSelection selection;
    selection.append("a");
    selection.append("b");
    selection.append("a");
    // With "a" at positions 0 and 2, the first removal takes position 0, leaving b then a.
    QVERIFY(selection.removeFirst("a"));
    QCOMPARE(selection.toList(), QStringList({"b", "a"}));
    QVERIFY(selection.contains("a"));
    QVERIFY(selection.removeFirst("a"));
    QVERIFY(!selection.contains("a"));
    QVERIFY(selection.removeFirst("b"));
    QVERIFY(selection.isEmpty());
    QCOMPARE(selection.last(), QString());
}

void FileSelectionTest::removingUnknownPathChangesNothing()
{
    FileSelection selection;
    selection.append("a");
    // Both an absent path and the null string return false and leave the single entry untouched.
    QVERIFY(!selection.removeFirst("z"));
    QVERIFY(!selection.removeFirst(QString()));
    QCOMPARE(selection.toList(), QStringList({"a"}));
}

void FileSelectionTest::manyRemovalsKeepOrder()
{
    FileSelection selection;
    QStringList expected;
    for (int i = 0; i < 1000; ++i)
        selection.append(QString::number(i));
    for (int i = 0; i < 1000; ++i) {
        // Only the multiples of 3 stay, which is 334 entries from 0 to 999, so 999 is still last.
        if (i % 3 != 0)
            QVERIFY(selection.removeFirst(QString::number(i)));
        else
            expected << QString::number(i);
    }
    QCOMPARE(selection.toList(), expected);
    QCOMPARE(selection.size(), expected.size());
    QCOMPARE(selection.last(), QStringLiteral("999"));
    // Removed entries can come back, at the end.
    selection.append("1");
    QCOMPARE(selection.last(), QStringLiteral("1"));
    QVERIFY(selection.removeFirst("999"));
    // After "1" goes back at the end and "999" is taken out, the last two of the 334 entries are
    // 996 and 1.
    QCOMPARE(selection.toList().mid(selection.size() - 2), QStringList({"996", "1"}));
}

void FileSelectionTest::clearEmpties()
{
    FileSelection selection;
    selection.append("a");
    selection.append("b");
    selection.clear();
    QVERIFY(selection.isEmpty());
    QVERIFY(!selection.contains("a"));
    QVERIFY(selection.toList().isEmpty());
    selection.append("b");
    QCOMPARE(selection.toList(), QStringList({"b"}));
}

QTEST_GUILESS_MAIN(FileSelectionTest)
#include "fileselectiontest.moc"

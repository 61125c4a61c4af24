/*
 * Tests FoundFileBurst, which gathers found files into a batch and says when that batch should be
 * handed on. add returns true once the count reaches maxFiles, or once maxWaitMs has passed since
 * the burst's first file. due asks the same question for a time alone. take empties the burst and
 * returns the files in the order they arrived. Times are plain millisecond numbers the caller
 * passes in, so no real clock is involved.
 */
#include "foundfileburst.h"

#include <QtTest>

using VYRRecover::FoundFile;
using VYRRecover::FoundFileBurst;

namespace {
// Builds a file that can be told apart from the others, named "f<n>" with size n, so the order
// after take can be checked.
FoundFile file(int n)
{
    FoundFile found;
    found.filename = QStringLiteral("f%1").arg(n);
    found.size = n;
    return found;
}
} // namespace

class FoundFileBurstTest : public QObject
{
    Q_OBJECT
private slots:
    void dueByCount();
    void dueByTime_data();
    void dueByTime();
};

void FoundFileBurstTest::dueByCount()
{
    FoundFileBurst burst;
    QVERIFY(burst.isEmpty());
    // An empty burst is never due, however late the time asked about.
    QVERIFY(!burst.due(1000000));
    for (int n = 0; n < FoundFileBurst::maxFiles - 1; ++n)
        QVERIFY(!burst.add(file(n), 7));
    // Only the maxFiles-th add reports the burst as full; every earlier add returned false above.
    QVERIFY(burst.add(file(FoundFileBurst::maxFiles - 1), 7));
    const VYRRecover::FoundFiles taken = burst.take();
    QCOMPARE(taken.size(), FoundFileBurst::maxFiles);
    for (int n = 0; n < taken.size(); ++n)
        QCOMPARE(taken[n].filename, QStringLiteral("f%1").arg(n));
    QVERIFY(burst.isEmpty());
    // take resets the burst, so even a far later time is not due until a new file starts a new
    // wait.
    QVERIFY(!burst.due(1000000));
}

void FoundFileBurstTest::dueByTime_data()
{
    QTest::addColumn<qint64>("later");
    QTest::addColumn<bool>("due");
    QTest::newRow("at once") << qint64(0) << false;
    QTest::newRow("just before the bound") << FoundFileBurst::maxWaitMs - 1 << false;
    // The bound is inclusive: with the first file at 100, a time of 100 + maxWaitMs is already
    // due.
    QTest::newRow("at the bound") << FoundFileBurst::maxWaitMs << true;
    QTest::newRow("long after") << qint64(60000) << true;
}

void FoundFileBurstTest::dueByTime()
{
    QFETCH(qint64, later);
    QFETCH(bool, due);
    FoundFileBurst burst;
    QVERIFY(!burst.add(file(1), 100));
    // The wait counts from the burst's first file, not its newest.
    QCOMPARE(burst.add(file(2), 100 + later), due);
    QCOMPARE(burst.due(100 + later), due);
    burst.take();
    // After take, file 3 starts a fresh wait at 100 + later, so the burst is due exactly maxWaitMs
    // after that and not at 100 + later.
    QVERIFY(!burst.add(file(3), 100 + later));
    QCOMPARE(burst.due(100 + later + FoundFileBurst::maxWaitMs), true);
}

QTEST_GUILESS_MAIN(FoundFileBurstTest)
#include "foundfilebursttest.moc"

/*
 * Checks that a MemberCallGuard calls its member on the object at scope exit, passing any bound
 * argument, and calls nothing once dismissed.
 */
#include "membercallguard.h"

#include <QSemaphore>
#include <QtTest>

namespace {
// calls counts each call of either member; total sums what add received.
struct Counter
{
    int calls = 0;
    int total = 0;
    void hit() { ++calls; }
    void add(int amount)
    {
        ++calls;
        total += amount;
    }
};
} // namespace

class MemberCallGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void callsOnScopeExit();
    void dismissedCallsNothing();
    void releasesPermits();
};

void MemberCallGuardTest::callsOnScopeExit()
{
    Counter counter;
    {
        MemberCallGuard<Counter> plain(&counter, &Counter::hit);
        MemberCallGuard<Counter> withArgument(&counter, &Counter::add, 7);
        QVERIFY(plain.isArmed());
        QCOMPARE(counter.calls, 0);
    }
    // Both guards fired at the closing brace, and the bound 7 reached add.
    QCOMPARE(counter.calls, 2);
    QCOMPARE(counter.total, 7);
}

void MemberCallGuardTest::dismissedCallsNothing()
{
    Counter counter;
    {
        MemberCallGuard<Counter> plain(&counter, &Counter::hit);
        MemberCallGuard<Counter> withArgument(&counter, &Counter::add, 7);
        plain.dismiss();
        withArgument.dismiss();
        QVERIFY(!plain.isArmed());
    }
    QCOMPARE(counter.calls, 0);
}

void MemberCallGuardTest::releasesPermits()
{
    QSemaphore permits(2);
    // Takes both permits so that only the guard's release of 2 can restore them.
    QVERIFY(permits.tryAcquire(2));
    {
        MemberCallGuard<QSemaphore> back(&permits, &QSemaphore::release, 2);
    }
    QCOMPARE(permits.available(), 2);
}

QTEST_GUILESS_MAIN(MemberCallGuardTest)
#include "membercallguardtest.moc"

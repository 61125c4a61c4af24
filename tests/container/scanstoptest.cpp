/*
 * Checks that currentScanStopped reads the flag bound by ScanStop::bind on the calling thread,
 * follows later changes to that flag, and gives false when nothing is bound.
 */
#include "scanstop.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

class ScanStopTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheBoundFlag();
    void bindingIsPerThread();
};

void ScanStopTest::followsTheBoundFlag()
{
    QVERIFY(!currentScanStopped()); // never bound
    std::atomic<bool> flag {false};
    ScanStop::bind(&flag);
    QVERIFY(!currentScanStopped());
    // The flag is read on every call rather than captured at bind time, so raising it afterwards
    // is seen.
    flag = true;
    QVERIFY(currentScanStopped());
    QVERIFY(ScanStop::raised());
    ScanStop::bind(nullptr);
    QVERIFY(!currentScanStopped());
}

void ScanStopTest::bindingIsPerThread()
{
    std::atomic<bool> mine {true};
    std::atomic<bool> theirs {false};
    ScanStop::bind(&mine);
    bool seenThere = true;
    bool seenAfterRaise = false;
    std::unique_ptr<QThread> other(QThread::create([&] {
        seenThere = currentScanStopped(); // this thread has no binding
        ScanStop::bind(&theirs);
        theirs = true;
        seenAfterRaise = currentScanStopped();
    }));
    other->start();
    QVERIFY(other->wait(10000));
    QVERIFY(!seenThere);
    QVERIFY(seenAfterRaise);
    // The other thread's bind did not replace this thread's binding: the result still follows
    // mine, true now and false once it is cleared.
    QVERIFY(currentScanStopped()); // still this thread's own flag
    mine = false;
    QVERIFY(!currentScanStopped());
    ScanStop::bind(nullptr);
}

QTEST_GUILESS_MAIN(ScanStopTest)
#include "scanstoptest.moc"

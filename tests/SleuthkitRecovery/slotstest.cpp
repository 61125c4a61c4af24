// The scan controller as the recovery model drives it: a real Slots on its
// own controller thread, fed through queued signals, scanning real images.
// Scan threads are held at fixed points through the thread's step hook, so
// that which scan ends first never depends on timing.

#include "debugcapture.h"
#include "recoveryoptions.h"
#include "slots.h"
#include "testimage.h"
#include "tskautothread.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>
#include <memory>

using VYRRecover::SharedOptions;
using VYRRecover::Slots;
using VYRRecover::TskAutoThread;

namespace {

const int longWait = 60000;

// Where a test holds a scan thread; one per thread, in the order the threads start.
struct Gate
{
    std::atomic<bool> holdStart {false};
    std::atomic<bool> holdEnd {false};
    QSemaphore startReached;
    QSemaphore startOpen;
    QSemaphore endReached;
    QSemaphore endOpen;
};

const int gateCount = 32;
std::unique_ptr<Gate[]> gates;
std::atomic<int> threadsSeen {0};
thread_local int threadIndex = -1;

void stepHook(TskAutoThread::Step step)
{
    if (step == TskAutoThread::Step::BeforeStarted)
        threadIndex = threadsSeen++;
    if (threadIndex < 0 || threadIndex >= gateCount)
        return;
    Gate &gate = gates[threadIndex];
    if (step == TskAutoThread::Step::BeforeStarted && gate.holdStart) {
        gate.startReached.release();
        gate.startOpen.acquire();
    } else if (step == TskAutoThread::Step::BeforeFinished && gate.holdEnd) {
        gate.endReached.release();
        gate.endOpen.acquire();
    }
}

int traceCount(const QString &function, const char *suffix)
{
    const QString tail = QLatin1Char(' ') + function + QLatin1String(suffix);
    int count = 0;
    const QStringList messages = DebugCapture::taken();
    for (const QString &line : messages)
        count += line.endsWith(tail) ? 1 : 0;
    return count;
}

SharedOptions optionsFor(const QString &image)
{
    SharedOptions options = SharedOptions::create();
    options->setDrive(image);
    options->setDoAllocated(true);
    options->setDoUnallocated(true);
    return options;
}

} // namespace

// Stands in for the model's side of the controller's connections.
class Driver : public QObject
{
    Q_OBJECT
signals:
    void recover(VYRRecover::SharedOptions options);
    void stopRecover();
};

// Receives the controller's signals on the test thread, as the model does,
// keeps their order and passes them on for the spies.
class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(Slots *controller)
    {
        connect(controller, &Slots::started, this, [this] { record("started", &Receiver::started); });
        connect(controller, &Slots::clearFiles, this, [this] { record("clearFiles", &Receiver::clearFiles); });
        connect(controller, &Slots::canceled, this, [this] { record("canceled", &Receiver::canceled); });
        connect(controller, &Slots::finished, this, [this] { record("finished", &Receiver::finished); });
    }

    QStringList events;

signals:
    void started();
    void clearFiles();
    void canceled();
    void finished();

private:
    void record(const char *event, void (Receiver::*relay)())
    {
        events << QLatin1String(event);
        emit (this->*relay)();
    }
};

class SlotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stopWithNothingRunning();
    void scanEndsByItself();
    void startAfterShutdown();
    void startStopStart();
    void stoppedScanEndsAlone();
    void startWaitsWhileTwoScansStop();
    void shutdownDuringScans();
    void shutdownDoesNotWaitForScans();
    void handshakeTimeout();
    void baseOutputPathOfEachModel();
    void noBaseFolderRemovesNothing();

private:
    QStringList runFolders() const;
    void startScan(const QString &image);
    void verifyTwoScansCanStart();

    QTemporaryDir images;
    QString smallImage;
    QString largeImage;

    std::unique_ptr<DebugCapture> messages;
    std::unique_ptr<QTemporaryDir> base;
    std::unique_ptr<QThread> controllerThread;
    Slots *controller = nullptr;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<Receiver> receiver;
    std::unique_ptr<QSignalSpy> startedSpy;
    std::unique_ptr<QSignalSpy> clearSpy;
    std::unique_ptr<QSignalSpy> canceledSpy;
    std::unique_ptr<QSignalSpy> finishedSpy;
};

void SlotsTest::initTestCase()
{
    QVERIFY(images.isValid());
    QString error;

    // Scanned to the end: a few small files.
    const QString smallTree = images.filePath(QStringLiteral("small"));
    QVERIFY(TestImage::writeFile(smallTree + QStringLiteral("/a.bin"), TestImage::randomBytes(3000, 1)));
    QVERIFY(TestImage::writeFile(smallTree + QStringLiteral("/DCIM/b.jpg"), TestImage::makeJpeg(64, 48)));
    QVERIFY(TestImage::writeFile(smallTree + QStringLiteral("/DCIM/c.bin"), TestImage::randomBytes(9000, 2)));
    smallImage = images.filePath(QStringLiteral("small.img"));
    QVERIFY2(TestImage::makeFat(smallImage, 16, 16, smallTree, QStringList(), &error), qPrintable(error));

    // Stopped mid-walk: a 4 GiB file, sparse on the image and in the tree,
    // so that storing it whole would take far longer than any test waits.
    const QString largeTree = images.filePath(QStringLiteral("large"));
    QVERIFY(TestImage::writeFile(largeTree + QStringLiteral("/first.bin"), TestImage::randomBytes(5000, 3)));
    QFile big(largeTree + QStringLiteral("/big.bin"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.write("head", 4) == 4);
    QVERIFY(big.seek(qint64(4) * 1024 * 1024 * 1024 - 4));
    QVERIFY(big.write("tail", 4) == 4);
    big.close();
    largeImage = images.filePath(QStringLiteral("large.img"));
    QVERIFY2(TestImage::makeExt4(largeImage, 8192, largeTree, &error), qPrintable(error));
    QVERIFY(QFile::remove(big.fileName()));
}

void SlotsTest::init()
{
    gates.reset(new Gate[gateCount]);
    threadsSeen = 0;
    TskAutoThread::setStepHook(stepHook);
    // Debug output of every thread, kept to check the trace lines.
    messages.reset(new DebugCapture(true));

    base.reset(new QTemporaryDir);
    QVERIFY(base->isValid());
    controller = new Slots;
    controller->setBaseOutputPath(base->path());
    driver.reset(new Driver);
    receiver.reset(new Receiver(controller));
    startedSpy.reset(new QSignalSpy(receiver.get(), &Receiver::started));
    clearSpy.reset(new QSignalSpy(receiver.get(), &Receiver::clearFiles));
    canceledSpy.reset(new QSignalSpy(receiver.get(), &Receiver::canceled));
    finishedSpy.reset(new QSignalSpy(receiver.get(), &Receiver::finished));
    connect(driver.get(), &Driver::recover, controller, &Slots::onProcess);
    connect(driver.get(), &Driver::stopRecover, controller, &Slots::onStopProcessing);

    controllerThread.reset(new QThread);
    controller->moveToThread(controllerThread.get());
    controllerThread->start();
}

void SlotsTest::cleanup()
{
    // Let everything still held or waiting end, also after a failure.
    for (int i = 0; i < gateCount; ++i) {
        gates[i].holdStart = false;
        gates[i].holdEnd = false;
        gates[i].startOpen.release(4);
        gates[i].endOpen.release(4);
    }
    emit driver->stopRecover();
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);

    QThread *testThread = QThread::currentThread();
    QMetaObject::invokeMethod(controller, [this, testThread] { controller->moveToThread(testThread); },
                              Qt::BlockingQueuedConnection);
    controllerThread->quit();
    QVERIFY(controllerThread->wait(longWait));
    startedSpy.reset();
    clearSpy.reset();
    canceledSpy.reset();
    finishedSpy.reset();
    receiver.reset();
    driver.reset();
    delete controller;
    controller = nullptr;
    controllerThread.reset();
    base.reset();
    TskAutoThread::setStepHook(nullptr);
    messages.reset();
}

QStringList SlotsTest::runFolders() const
{
    return QDir(base->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

void SlotsTest::startScan(const QString &image)
{
    emit driver->recover(optionsFor(image));
}

// No permit leaked or gained: two scans get a permit at once, the first
// holding its own until the second has one, and both end cleanly.
void SlotsTest::verifyTwoScansCanStart()
{
    QCOMPARE(controller->availablePermits(), 2);
    const int first = threadsSeen;
    gates[first].holdEnd = true;
    gates[first + 1].holdEnd = true;
    const int clears = clearSpy->count();
    const int finishes = finishedSpy->count();
    receiver->events.clear();

    startScan(smallImage);
    QTRY_COMPARE_WITH_TIMEOUT(clearSpy->count(), clears + 1, longWait);
    QVERIFY(gates[first].endReached.tryAcquire(1, longWait));
    startScan(smallImage);
    QTRY_COMPARE_WITH_TIMEOUT(clearSpy->count(), clears + 2, longWait);
    QVERIFY(gates[first + 1].endReached.tryAcquire(1, longWait));
    gates[first].endOpen.release();
    QTRY_COMPARE_WITH_TIMEOUT(controller->availablePermits(), 1, longWait);
    gates[first + 1].endOpen.release();
    QTRY_COMPARE_WITH_TIMEOUT(finishedSpy->count(), finishes + 1, longWait);
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(controller->availablePermits(), 2);
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "started", "clearFiles", "finished"}));
    QCOMPARE(runFolders().size(), 1);
}

void SlotsTest::stopWithNothingRunning()
{
    emit driver->stopRecover();
    QVERIFY(canceledSpy->wait(longWait));
    QCOMPARE(receiver->events, QStringList({"canceled"}));
    QCOMPARE(controller->availablePermits(), 2);
    QCOMPARE(runFolders(), QStringList());
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::onStopProcessing"), " STARTED"), 1);
    // Written after the signal went out.
    QTRY_COMPARE_WITH_TIMEOUT(traceCount(QStringLiteral("VYRRecover::Slots::onStopProcessing"), " FINISHED"), 1,
                              longWait);
    verifyTwoScansCanStart();
}

void SlotsTest::scanEndsByItself()
{
    startScan(smallImage);
    QVERIFY(finishedSpy->wait(longWait));
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "finished"}));
    QCOMPARE(runFolders().size(), 1);
    QCOMPARE(controller->availablePermits(), 2);
    for (const char *function : {"VYRRecover::Slots::onProcess", "VYRRecover::TskAutoThread::run",
                                 "VYRRecover::Slots::onThreadFinished"}) {
        QCOMPARE(traceCount(QLatin1String(function), " STARTED"), 1);
        QCOMPARE(traceCount(QLatin1String(function), " FINISHED"), 1);
    }
    // The next finished scan leaves only its own run folder.
    const QString firstRun = runFolders().first();
    verifyTwoScansCanStart();
    QVERIFY(!runFolders().contains(firstRun));
}

void SlotsTest::startAfterShutdown()
{
    controller->stopAllProcessing();
    // Emitted on this thread: delivered before the call returns.
    QCOMPARE(receiver->events, QStringList({"canceled"}));
    QCOMPARE(controller->availablePermits(), 0);
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::stopAllProcessing"), " FINISHED"), 1);

    for (int i = 0; i < 2; ++i) {
        startScan(smallImage);
        QTRY_COMPARE_WITH_TIMEOUT(canceledSpy->count(), 2 + i, longWait);
    }
    QCOMPARE(receiver->events, QStringList({"canceled", "started", "canceled", "started", "canceled"}));
    QCOMPARE(threadsSeen.load(), 0);
    QCOMPARE(TskAutoThread::instances(), 0);
    QCOMPARE(runFolders(), QStringList());
    QCOMPARE(controller->availablePermits(), 0);
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::onProcess"), " FINISHED"), 0);

    // A second shutdown does nothing.
    controller->stopAllProcessing();
    QCOMPARE(canceledSpy->count(), 3);
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::stopAllProcessing"), " STARTED"), 2);
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::stopAllProcessing"), " FINISHED"), 1);
}

void SlotsTest::startStopStart()
{
    gates[0].holdEnd = true;
    gates[1].holdEnd = true;
    startScan(largeImage);
    QVERIFY(clearSpy->wait(longWait));
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 1, longWait);
    const QString firstRun = runFolders().first();
    emit driver->stopRecover();
    startScan(smallImage);
    // The second scan gets the second permit while the first still holds its own.
    QTRY_COMPARE_WITH_TIMEOUT(clearSpy->count(), 2, longWait);
    QVERIFY(gates[0].endReached.tryAcquire(1, longWait));
    QVERIFY(gates[1].endReached.tryAcquire(1, longWait));
    QCOMPARE(runFolders().size(), 2);

    // The first ends: no clean-up, nothing emitted.
    gates[0].endOpen.release();
    QTRY_COMPARE_WITH_TIMEOUT(controller->availablePermits(), 1, longWait);
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 1, longWait);
    QVERIFY(runFolders().contains(firstRun));
    QCOMPARE(finishedSpy->count(), 0);

    // The second ends: the first run folder goes, the second stays.
    gates[1].endOpen.release();
    QVERIFY(finishedSpy->wait(longWait));
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    const QStringList left = runFolders();
    QCOMPARE(left.size(), 1);
    QVERIFY(left.first() != firstRun);
    QCOMPARE(receiver->events,
             QStringList({"started", "clearFiles", "canceled", "started", "clearFiles", "finished"}));
    QCOMPARE(controller->availablePermits(), 2);
    verifyTwoScansCanStart();
}

void SlotsTest::stoppedScanEndsAlone()
{
    startScan(largeImage);
    QVERIFY(clearSpy->wait(longWait));
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 1, longWait);
    emit driver->stopRecover();
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(controller->availablePermits(), 2);
    // Its files stay listed after the Cancel, and so do their copies.
    QCOMPARE(runFolders().size(), 1);
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "canceled"}));
    verifyTwoScansCanStart();
}

void SlotsTest::startWaitsWhileTwoScansStop()
{
    gates[0].holdEnd = true;
    gates[1].holdEnd = true;
    startScan(largeImage);
    QVERIFY(clearSpy->wait(longWait));
    startScan(largeImage);  // stops the first
    QTRY_COMPARE_WITH_TIMEOUT(clearSpy->count(), 2, longWait);
    emit driver->stopRecover();
    QVERIFY(gates[0].endReached.tryAcquire(1, longWait));
    QVERIFY(gates[1].endReached.tryAcquire(1, longWait));
    QTRY_COMPARE_WITH_TIMEOUT(canceledSpy->count(), 1, longWait);
    QCOMPARE(controller->availablePermits(), 0);

    // Both permits are held: the third start waits.
    startScan(smallImage);
    QTRY_COMPARE_WITH_TIMEOUT(startedSpy->count(), 3, longWait);
    // Delivered while the third waits: dropped without started.
    startScan(smallImage);
    emit driver->stopRecover();
    // The stop's canceled, then the waiting start's.
    QTRY_COMPARE_WITH_TIMEOUT(canceledSpy->count(), 3, longWait);
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "started", "clearFiles", "canceled",
                                            "started", "canceled", "canceled"}));
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::onProcess"), " STARTED"), 4);
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::Slots::onProcess"), " FINISHED"), 2);
    QCOMPARE(threadsSeen.load(), 2);

    // Both stopped scans end: the superseded one's run folder goes, the
    // one whose files are listed stays; nothing more is emitted.
    const QStringList both = runFolders();
    QCOMPARE(both.size(), 2);
    gates[0].endOpen.release();
    gates[1].endOpen.release();
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(controller->availablePermits(), 2);
    QCOMPARE(runFolders().size(), 1);
    QVERIFY(both.contains(runFolders().constFirst()));
    QCOMPARE(receiver->events.size(), 8);
    verifyTwoScansCanStart();
}

void SlotsTest::shutdownDuringScans()
{
    startScan(largeImage);
    QVERIFY(clearSpy->wait(longWait));
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 1, longWait);
    startScan(largeImage);  // stops the first
    QTRY_COMPARE_WITH_TIMEOUT(clearSpy->count(), 2, longWait);
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 2, longWait);

    controller->stopAllProcessing();
    // Delivered at once; the scans end and clean up behind.
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "started", "clearFiles", "canceled"}));
    QVERIFY(controller->scansEnded(longWait));
    QCOMPARE(runFolders(), QStringList());
    QCOMPARE(controller->availablePermits(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(controller->availablePermits(), 0);

    // No scan starts afterwards.
    const int threadsBefore = threadsSeen;
    startScan(smallImage);
    QTRY_COMPARE_WITH_TIMEOUT(canceledSpy->count(), 2, longWait);
    QCOMPARE(clearSpy->count(), 2);
    QCOMPARE(threadsSeen.load(), threadsBefore);
    QCOMPARE(finishedSpy->count(), 0);
    QCOMPARE(runFolders(), QStringList());
    QCOMPARE(controller->availablePermits(), 0);
}

// Closing the window: the shutdown returns while a stopped scan is still
// winding down, and waits for it only when asked to.
void SlotsTest::shutdownDoesNotWaitForScans()
{
    gates[0].holdEnd = true;
    startScan(smallImage);
    QVERIFY(clearSpy->wait(longWait));
    QVERIFY(gates[0].endReached.tryAcquire(1, longWait));
    QSemaphore returned;
    std::atomic<bool> openedAfterReturn {false};
    // Shorter than the controller's own 5000 ms tries.
    std::thread opener([&] {
        openedAfterReturn = returned.tryAcquire(1, 3000);
        gates[0].endOpen.release();
    });
    controller->stopAllProcessing();
    returned.release();
    opener.join();
    QVERIFY(openedAfterReturn.load());
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "canceled"}));
    QVERIFY(controller->scansEnded(longWait));
    QCOMPARE(controller->availablePermits(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(runFolders(), QStringList());
}

void SlotsTest::handshakeTimeout()
{
    // A stopping scan holds a permit while the next start's thread does not
    // answer its handshake in time.
    gates[0].holdEnd = true;
    gates[1].holdStart = true;
    startScan(largeImage);
    QVERIFY(clearSpy->wait(longWait));
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 1, longWait);
    startScan(smallImage);
    QVERIFY(gates[1].startReached.tryAcquire(1, longWait));
    QVERIFY(canceledSpy->wait(longWait));
    QCOMPARE(receiver->events, QStringList({"started", "clearFiles", "started", "clearFiles", "canceled"}));
    // The controller took back the permit; the stopping scan holds the other.
    QCOMPARE(controller->availablePermits(), 1);

    // Answering late gets no go: the thread skips its scan and ends
    // without giving back a permit it no longer holds.
    gates[1].startOpen.release();
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 1, longWait);
    QCOMPARE(controller->availablePermits(), 1);
    QCOMPARE(runFolders().size(), 1);
    QVERIFY(gates[0].endReached.tryAcquire(1, longWait));
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::TskAutoThread::run"), " STARTED"), 2);
    QCOMPARE(traceCount(QStringLiteral("VYRRecover::TskAutoThread::run"), " FINISHED"), 1);

    // The stopping scan ends alone: its folder goes, and the scan that never
    // ran is not taken for a finished one.
    gates[0].endOpen.release();
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QCOMPARE(controller->availablePermits(), 2);
    QCOMPARE(runFolders(), QStringList());
    QCOMPARE(receiver->events.size(), 5);
    verifyTwoScansCanStart();
}

void SlotsTest::baseOutputPathOfEachModel()
{
    // Each model hands its own store over; stale content of a new one goes.
    QTemporaryDir stale;
    QVERIFY(TestImage::writeFile(stale.filePath(QStringLiteral("{old-run}/x/file")), "old"));
    QVERIFY(TestImage::writeFile(stale.filePath(QStringLiteral("loose")), "old"));
    QTemporaryDir other;
    QVERIFY(TestImage::writeFile(other.filePath(QStringLiteral("{other-run}/file")), "old"));

    Slots fresh;
    fresh.setBaseOutputPath(stale.path());
    QVERIFY(QDir(stale.path()).exists());
    QCOMPARE(QDir(stale.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The same folder again is the store in use: nothing goes.
    QVERIFY(TestImage::writeFile(stale.filePath(QStringLiteral("{run}/file")), "in use"));
    fresh.setBaseOutputPath(stale.path());
    QVERIFY(QFile::exists(stale.filePath(QStringLiteral("{run}/file"))));
    fresh.setBaseOutputPath(other.path());
    QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The running controller's scans go to the folder it was handed last.
    QTemporaryDir next;
    controller->setBaseOutputPath(next.path());
    startScan(smallImage);
    QVERIFY(finishedSpy->wait(longWait));
    QCOMPARE(QDir(next.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    QCOMPARE(runFolders(), QStringList());
}

void SlotsTest::noBaseFolderRemovesNothing()
{
    // Without a base folder the scanner works in the working directory;
    // the clean-up must not take that for the working store.
    QTemporaryDir work;
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("unrelated"))));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    Slots bare;
    Receiver bareReceiver(&bare);
    Driver bareDriver;
    QThread bareThread;
    bare.moveToThread(&bareThread);
    bareThread.start();
    connect(&bareDriver, &Driver::recover, &bare, &Slots::onProcess);
    emit bareDriver.recover(optionsFor(images.filePath(QStringLiteral("missing.img"))));
    QTRY_VERIFY_WITH_TIMEOUT(bareReceiver.events.contains(QStringLiteral("finished")), longWait);
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, longWait);
    QThread *testThread = QThread::currentThread();
    QMetaObject::invokeMethod(&bare, [&bare, testThread] { bare.moveToThread(testThread); },
                              Qt::BlockingQueuedConnection);
    bareThread.quit();
    QVERIFY(bareThread.wait(longWait));
    QVERIFY(QDir::setCurrent(before));

    QVERIFY(QDir(work.filePath(QStringLiteral("unrelated"))).exists());
    QCOMPARE(bareReceiver.events, QStringList({"started", "clearFiles", "finished"}));
}

QTEST_GUILESS_MAIN(SlotsTest)
#include "slotstest.moc"

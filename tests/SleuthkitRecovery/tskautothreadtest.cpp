// The start handshake of a scan thread, without a controller around it.

#include "recoveryoptions.h"
#include "signals.h"
#include "threadpriority.h"
#include "tskauto.h"
#include "tskautothread.h"

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using VYRRecover::TskAutoThread;

namespace {
// This is a gate for the start step. While holdStart is set, a scan thread that reaches
// BeforeStarted releases startReached so the test knows it is there. It then blocks on startOpen
// until the test releases it.
std::atomic<bool> holdStart {false};
QSemaphore startReached;
QSemaphore startOpen;

// init installs this hook for every test, but it does nothing unless holdStart is set, and only
// lateAnswerGetsNoGo sets it.
void stepHook(TskAutoThread::Step step)
{
    if (step == TskAutoThread::Step::BeforeStarted && holdStart) {
        startReached.release();
        startOpen.acquire();
    }
}

// What the end-of-scan step would see, taken on the finishing thread.
struct FinishSeen
{
    // This counts tskAutoFinished emissions, and each test expects exactly one.
    std::atomic<int> count {0};
    std::atomic<bool> onScanThread {false};
    std::atomic<bool> letGo {false};
    std::atomic<int> niceness {-100};
};
} // namespace

class TskAutoThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void goRunsTheScan();
    void lateAnswerGetsNoGo();
    void threadGivesUpFirst();

private:
    // A scan of a missing drive: it only makes its run folder.
    TskAutoThread *makeThread(FinishSeen *seen);
    QStringList runFolders() const;

    QTemporaryDir base;
    VYRRecover::Signals target;
};

void TskAutoThreadTest::init()
{
    QVERIFY(base.isValid());
    // holdStart is reset so that a held start in one test cannot carry into the next.
    holdStart = false;
    TskAutoThread::setStepHook(stepHook);
}

void TskAutoThreadTest::cleanup()
{
    // base lives as long as the test object, so run folders are removed after each test. Otherwise
    // the next test's folder count would include them.
    TskAutoThread::setStepHook(nullptr);
    for (const QString &folder : runFolders())
        QDir(base.filePath(folder)).removeRecursively();
}

TskAutoThread *TskAutoThreadTest::makeThread(FinishSeen *seen)
{
    VYRRecover::SharedOptions options = VYRRecover::SharedOptions::create();
    options->setDrive(base.filePath(QStringLiteral("missing.img")));
    // The scanner gets base as its output folder, which is where runFolders looks.
    QSharedPointer<VYRRecover::TskAuto> scanner(new VYRRecover::TskAuto(options, &target, base.path()));
    TskAutoThread *thread = new TskAutoThread(scanner);
    // DirectConnection runs the lambda on the emitting thread, so it reads that thread's own
    // let-go flag and priority. seen lives on the test's stack, and each test waits for the thread
    // before seen goes away. The caller owns the returned thread.
    connect(thread, &TskAutoThread::tskAutoFinished, thread, [thread, seen] {
        seen->onScanThread = QThread::currentThread() == thread;
        seen->letGo = TskAutoThread::currentScanLetGo();
        seen->niceness = ThreadPriority::current();
        ++seen->count;
    }, Qt::DirectConnection);
    return thread;
}

QStringList TskAutoThreadTest::runFolders() const
{
    return QDir(base.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

void TskAutoThreadTest::goRunsTheScan()
{
    FinishSeen seen;
    const int before = TskAutoThread::instances();
    const int controller = ThreadPriority::current();
    TskAutoThread *thread = makeThread(&seen);
    // instances() counts live TskAutoThread objects: it goes up by one on construction and back
    // down on delete.
    QCOMPARE(TskAutoThread::instances(), before + 1);
    thread->start();
    // The go is given within five seconds, before the thread stops waiting, so the scan runs and
    // makes one run folder.
    QVERIFY(thread->letGo(5000));
    QVERIFY(thread->wait(60000));
    QCOMPARE(seen.count.load(), 1);
    QVERIFY(seen.onScanThread);
    QVERIFY(seen.letGo);
    // The scan ran in the background; the controller's thread did not move.
    QCOMPARE(seen.niceness.load(), qMax(controller, TskAutoThread::scanNiceness));
    QCOMPARE(ThreadPriority::current(), controller);
    QCOMPARE(runFolders().size(), 1);
    // The controller's own thread never carries the scan's let-go flag.
    QVERIFY(!TskAutoThread::currentScanLetGo());
    delete thread;
    QCOMPARE(TskAutoThread::instances(), before);
}

void TskAutoThreadTest::lateAnswerGetsNoGo()
{
    FinishSeen seen;
    holdStart = true;
    TskAutoThread *thread = makeThread(&seen);
    thread->start();
    // The test waits until the thread is parked in stepHook, so the 100 ms letGo below times out
    // before the thread has started.
    QVERIFY(startReached.tryAcquire(1, 60000));
    QVERIFY(!thread->letGo(100));
    // Once released, the thread finishes without running the scan. The go that timed out is not
    // honoured later, and no run folder is made.
    startOpen.release();
    QVERIFY(thread->wait(60000));
    QCOMPARE(seen.count.load(), 1);
    QVERIFY(seen.onScanThread);
    QVERIFY(!seen.letGo);
    QCOMPARE(runFolders(), QStringList());
    delete thread;
}

void TskAutoThreadTest::threadGivesUpFirst()
{
    // The thread stops waiting for go before the controller answers: a go
    // given after that is refused, so both sides agree the scan never ran.
    FinishSeen seen;
    TskAutoThread *thread = makeThread(&seen);
    thread->start();
    // With no letGo call at all, the thread gives up alone and still emits tskAutoFinished once.
    QVERIFY(thread->wait(60000));
    QCOMPARE(seen.count.load(), 1);
    QVERIFY(!seen.letGo);
    QVERIFY(!thread->letGo(0));
    QCOMPARE(runFolders(), QStringList());
    delete thread;
}

QTEST_GUILESS_MAIN(TskAutoThreadTest)
#include "tskautothreadtest.moc"

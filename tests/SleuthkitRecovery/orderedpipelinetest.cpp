#include "orderedpipeline.h"
#include "scanstop.h"
#include "threadpriority.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

// Jobs whose work waits until the test lets it go, so that the order in
// which the workers end is the test's.
struct HeldJobs
{
    explicit HeldJobs(int count)
        : gates(count)
    {
        for (auto &gate : gates)
            gate.reset(new QSemaphore);
    }

    void addTo(OrderedPipeline &pipeline, int job)
    {
        QSemaphore *gate = gates[size_t(job)].get();
        pipeline.add(
            [this, gate, job] {
                gate->acquire();
                onOwner[size_t(job)] = QThread::currentThread() == owner;
                ++worked;
                done.release();
            },
            [this, job] {
                finishedOnOwner = finishedOnOwner && QThread::currentThread() == owner;
                finished << job;
            });
    }

    std::vector<std::unique_ptr<QSemaphore>> gates;
    bool onOwner[16] = {};
    std::atomic<int> worked {0};
    QSemaphore done; // one per work that ran, taken without turning the event loop
    QThread *owner = QThread::currentThread();
    bool finishedOnOwner = true;
    QList<int> finished;
};

class OrderedPipelineTest : public QObject
{
    Q_OBJECT
private slots:
    void finishesInOrder();
    void stopDropsUnfinishedJobs_data();
    void stopDropsUnfinishedJobs();
    void stopSkipsWorkNotStarted();
    void stopReturnsWhileWorkRuns();
    void workEndingWhileReportReadIsSeen();
    void burstFinishesInSlices();
    void finishMayStop();
    void finishTurningTheLoopStrandsNothing();
    void worksEndingTogetherStrandNothing_data();
    void worksEndingTogetherStrandNothing();
    void workersRunInTheBackground();
};

void OrderedPipelineTest::finishesInOrder()
{
    OrderedPipeline pipeline(4);
    QCOMPARE(pipeline.threadCount(), 4);
    HeldJobs jobs(4);
    for (int job = 0; job < 4; ++job)
        jobs.addTo(pipeline, job);
    QCOMPARE(pipeline.pending(), 4);
    // The last three end first: nothing is finished before the first.
    for (int job = 3; job >= 1; --job)
        jobs.gates[size_t(job)]->release();
    QTRY_COMPARE_WITH_TIMEOUT(jobs.worked.load(), 3, 30000);
    QCoreApplication::processEvents();
    QVERIFY(jobs.finished.isEmpty());
    QCOMPARE(pipeline.pending(), 4);
    jobs.gates[0]->release();
    QTRY_COMPARE_WITH_TIMEOUT(jobs.finished, QList<int>({0, 1, 2, 3}), 30000);
    QCOMPARE(pipeline.pending(), 0);
    QVERIFY(jobs.finishedOnOwner);
    for (int job = 0; job < 4; ++job)
        QVERIFY(!jobs.onOwner[job]);
    QVERIFY(OrderedPipeline().threadCount() >= 1);
}

void OrderedPipelineTest::stopDropsUnfinishedJobs_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("stop") << false;
    QTest::newRow("destroyed") << true;
}

// A stop neither waits for the running work nor lets a finish of its jobs
// run; the running work sees it and gives up, work not started never runs.
void OrderedPipelineTest::stopDropsUnfinishedJobs()
{
    QFETCH(bool, destroy);
    HeldJobs jobs(6);
    std::unique_ptr<OrderedPipeline> pipeline(new OrderedPipeline(2));
    for (int job = 0; job < 4; ++job)
        jobs.addTo(*pipeline, job);
    // Held until the stop: the check of a large file on both workers.
    std::atomic<int> sawStop {0};
    QSemaphore running;
    for (int job = 4; job < 6; ++job) {
        pipeline->add(
            [&] {
                running.release();
                while (!currentScanStopped())
                    QThread::yieldCurrentThread();
                ++sawStop;
            },
            [&jobs, job] { jobs.finished << job; });
    }
    // Two reported, not yet finished; two waiting; the two held ones...
    jobs.gates[0]->release();
    jobs.gates[1]->release();
    QVERIFY(jobs.done.tryAcquire(2, 30000));
    // ...do not start before jobs 2 and 3, which run, reported or not.
    jobs.gates[2]->release();
    jobs.gates[3]->release();
    QVERIFY(jobs.done.tryAcquire(2, 30000));
    QVERIFY(running.tryAcquire(2, 30000));
    if (destroy) {
        pipeline.reset();
        QCOMPARE(sawStop.load(), 2); // waited for
    } else {
        pipeline->stop();
        QCOMPARE(pipeline->pending(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(sawStop.load(), 2, 30000);
    }
    QVERIFY(!currentScanStopped()); // only on the workers
    // Reports already queued find nothing to finish.
    QCoreApplication::processEvents();
    QVERIFY(jobs.finished.isEmpty());
    if (destroy)
        return;
    // The pipeline goes on with new jobs, which are not stopped.
    bool stopped = true;
    QList<int> later;
    pipeline->add([&stopped] { stopped = currentScanStopped(); }, [&later] { later << 0; });
    QTRY_COMPARE_WITH_TIMEOUT(later, QList<int>({0}), 30000);
    QVERIFY(!stopped);
    pipeline->waitForWorkers();
    QVERIFY(jobs.finished.isEmpty());
}

// The stop returns while the dropped work still runs: the work is let go
// only after the stop has returned, within its bound.
void OrderedPipelineTest::stopReturnsWhileWorkRuns()
{
    OrderedPipeline pipeline(1);
    QSemaphore running;
    QSemaphore letGo;
    std::atomic<int> letGoAfterStop {-1};
    pipeline.add(
        [&] {
            running.release();
            letGoAfterStop = letGo.tryAcquire(1, 3000) ? 1 : 0;
        },
        [] {});
    QVERIFY(running.tryAcquire(1, 30000));
    pipeline.stop();
    letGo.release();
    pipeline.waitForWorkers();
    QCOMPARE(letGoAfterStop.load(), 1);
}

// The front job's work ends while the owner reads the report of a later
// one, over many rounds with the end moved by a few microseconds each
// time: no round is left with its finishes unrun.
void OrderedPipelineTest::workEndingWhileReportReadIsSeen()
{
    OrderedPipeline pipeline(2);
    QList<int> finished;
    for (int round = 0; round < 10000; ++round) {
        std::atomic<bool> laterDone {false};
        const int delay = round % 40;
        pipeline.add(
            [&laterDone, delay] {
                while (!laterDone.load())
                    ;
                QElapsedTimer spin;
                spin.start();
                while (spin.nsecsElapsed() < delay * 250)
                    ;
            },
            [&finished, round] { finished << round * 2; });
        pipeline.add([&laterDone] { laterDone = true; }, [&finished, round] { finished << round * 2 + 1; });
        // Rounds take microseconds; a stranded one would wait for ever.
        QElapsedTimer wait;
        wait.start();
        while (finished.size() < 2 * (round + 1) && wait.elapsed() < 5000)
            QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 2 * (round + 1));
    }
    QCOMPARE(finished.last(), 19999);
}

// Work not started when the stop comes never runs.
void OrderedPipelineTest::stopSkipsWorkNotStarted()
{
    OrderedPipeline pipeline(1);
    QSemaphore gate;
    std::atomic<int> worked {0};
    pipeline.add([&] { gate.acquire(); }, [] {});
    for (int job = 0; job < 20; ++job)
        pipeline.add([&] { ++worked; }, [] {});
    pipeline.stop();
    gate.release();
    pipeline.waitForWorkers();
    QCOMPARE(worked.load(), 0);
}

// A burst of ready jobs is finished over several turns of the event loop,
// in order, with the events posted meanwhile handled in between.
void OrderedPipelineTest::burstFinishesInSlices()
{
    const int count = 300;
    OrderedPipeline pipeline(2);
    QSemaphore gate;
    std::atomic<int> worked {0};
    QList<int> finished;
    int finishedWhenPosted = -1;
    int finishedWhenHandled = -1;
    QObject context;
    for (int job = 0; job < count; ++job) {
        pipeline.add(
            [&gate, &worked, job] {
                if (job == 0)
                    gate.acquire();
                ++worked;
            },
            [&, job] {
                if (job == 0) {
                    finishedWhenPosted = finished.size();
                    QMetaObject::invokeMethod(&context, [&] { finishedWhenHandled = finished.size(); },
                                              Qt::QueuedConnection);
                }
                finished << job;
                // As long as filing a record into the views takes.
                QElapsedTimer busy;
                busy.start();
                while (busy.nsecsElapsed() < 500000)
                    ;
            });
    }
    // Everything but the first is ready; the first lets them all go at once.
    QTRY_COMPARE_WITH_TIMEOUT(worked.load(), count - 1, 30000);
    QCoreApplication::processEvents();
    QVERIFY(finished.isEmpty());
    gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), count, 30000);
    QList<int> inOrder;
    for (int job = 0; job < count; ++job)
        inOrder << job;
    QCOMPARE(finished, inOrder);
    QCOMPARE(finishedWhenPosted, 0);
    QVERIFY2(finishedWhenHandled > 0 && finishedWhenHandled < count / 2,
             qPrintable(QString::number(finishedWhenHandled)));
}

void OrderedPipelineTest::finishMayStop()
{
    OrderedPipeline pipeline(2);
    QList<int> finished;
    std::atomic<int> worked {0};
    QSemaphore gate;
    pipeline.add([&] { gate.acquire(); ++worked; }, [&] { finished << 0; pipeline.stop(); });
    pipeline.add([&] { ++worked; }, [&] { finished << 1; });
    QTRY_COMPARE_WITH_TIMEOUT(worked.load(), 1, 30000);
    gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(finished, QList<int>({0}), 30000);
    QCoreApplication::processEvents();
    QCOMPARE(finished, QList<int>({0}));
    QCOMPARE(pipeline.pending(), 0);
}

// A finish that turns the event loop while the pipeline is stopped and
// given a new job: the new job's report comes inside that finish and is
// finished all the same.
void OrderedPipelineTest::finishTurningTheLoopStrandsNothing()
{
    OrderedPipeline pipeline(2);
    QList<int> finished;
    pipeline.add([] {}, [&] {
        finished << 0;
        pipeline.stop();
        pipeline.add([] {}, [&finished] { finished << 1; });
        // Its report, posted by then, is handled here, inside this finish.
        pipeline.waitForWorkers();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
    QTRY_COMPARE_WITH_TIMEOUT(finished, QList<int>({0, 1}), 30000);
    QCOMPARE(pipeline.pending(), 0);
}

void OrderedPipelineTest::worksEndingTogetherStrandNothing_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("ownerBusy");
    QTest::newRow("8 workers") << 8 << false;
    QTest::newRow("8 workers, the owner busy meanwhile") << 8 << true;
    QTest::newRow("1 worker") << 1 << false;
}

// Many works ending at about the same time on several workers, whose ends
// reach the owner thread together: every finish runs once, in order, also
// when the owner thread is busy while they end.
void OrderedPipelineTest::worksEndingTogetherStrandNothing()
{
    QFETCH(int, threads);
    QFETCH(bool, ownerBusy);
    const int count = 3000;
    OrderedPipeline pipeline(threads);
    QList<int> finished;
    for (int job = 0; job < count; ++job) {
        pipeline.add(
            [job] {
                // Uneven works: later jobs often end first.
                if (job % 7 == 0)
                    QThread::usleep(200);
            },
            [&finished, job] { finished << job; });
        if (ownerBusy && job % 500 == 0) {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 20)
                ;
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), count, 60000);
    QList<int> inOrder;
    for (int job = 0; job < count; ++job)
        inOrder << job;
    QCOMPARE(finished, inOrder);
    QCOMPARE(pipeline.pending(), 0);
    // Nothing more comes.
    pipeline.waitForWorkers();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), count);
}

// Each work, on however many reused threads, runs at the workers' niceness;
// the owner thread's finishes at its own.
void OrderedPipelineTest::workersRunInTheBackground()
{
    const int owner = ThreadPriority::current();
    if (owner >= OrderedPipeline::workerNiceness)
        QSKIP("the test runs at the workers' niceness already");
    OrderedPipeline pipeline(2);
    const int count = 12;
    std::vector<std::atomic<int>> worked(count);
    QVector<int> finished;
    for (int job = 0; job < count; ++job)
        pipeline.add([&worked, job] { worked[size_t(job)] = ThreadPriority::current(); },
                     [&finished] { finished << ThreadPriority::current(); });
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), count, 30000);
    for (int job = 0; job < count; ++job)
        QCOMPARE(worked[size_t(job)].load(), OrderedPipeline::workerNiceness);
    QCOMPARE(finished, QVector<int>(count, owner));
    QCOMPARE(ThreadPriority::current(), owner);
}

QTEST_GUILESS_MAIN(OrderedPipelineTest)
#include "orderedpipelinetest.moc"

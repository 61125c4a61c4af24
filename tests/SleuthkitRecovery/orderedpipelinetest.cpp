#include "orderedpipeline.h"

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
    void finishMayStop();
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

void OrderedPipelineTest::stopDropsUnfinishedJobs()
{
    QFETCH(bool, destroy);
    HeldJobs jobs(6);
    std::unique_ptr<OrderedPipeline> pipeline(new OrderedPipeline(2));
    for (int job = 0; job < 6; ++job)
        jobs.addTo(*pipeline, job);
    // Two run, four wait; the two are let go and reported, not yet finished.
    jobs.gates[0]->release();
    jobs.gates[1]->release();
    QVERIFY(jobs.done.tryAcquire(2, 30000));
    for (int job = 2; job < 6; ++job)
        jobs.gates[size_t(job)]->release();
    if (destroy)
        pipeline.reset();
    else
        pipeline->stop();
    const int workedAtStop = jobs.worked.load();
    if (!destroy)
        QCOMPARE(pipeline->pending(), 0);
    // Reports already queued find nothing to finish.
    QCoreApplication::processEvents();
    QVERIFY(jobs.finished.isEmpty());
    if (destroy)
        return;
    // The pipeline goes on with new jobs; no dropped work runs any more.
    HeldJobs later(1);
    later.gates[0]->release();
    later.addTo(*pipeline, 0);
    QTRY_COMPARE_WITH_TIMEOUT(later.finished, QList<int>({0}), 30000);
    QCOMPARE(jobs.worked.load(), workedAtStop);
    QVERIFY(jobs.finished.isEmpty());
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

QTEST_GUILESS_MAIN(OrderedPipelineTest)
#include "orderedpipelinetest.moc"

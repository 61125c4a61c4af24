/*
 * Checks that AllowedCpus::count and the thread count of a default OrderedPipeline follow the
 * scheduler's affinity mask rather than the machine's total number of CPUs. It checks this first
 * for the test's own mask, then on a thread narrowed to a single CPU.
 */
#include "allowedcpus.h"
#include "orderedpipeline.h"

#include <QThread>
#include <QtTest>

#include <sched.h>

class AllowedCpusTest : public QObject
{
    Q_OBJECT
private slots:
    void followsAffinity();
};

// Run on a thread of its own, whose mask the test may narrow without
// touching the rest of the process.
void AllowedCpusTest::followsAffinity()
{
    cpu_set_t all;
    CPU_ZERO(&all);
    QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
    QCOMPARE(AllowedCpus::count(), CPU_COUNT(&all));
    QCOMPARE(OrderedPipeline().threadCount(), CPU_COUNT(&all));

    int first = 0;
    // Finds the lowest CPU in the mask. The mask is not empty once sched_getaffinity has
    // succeeded, so the loop ends.
    while (!CPU_ISSET(first, &all))
        ++first;
    int narrowed = 0;
    int pipelineThreads = 0;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        // If narrowing fails, both counts stay 0 and the comparisons below fail.
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            return;
        narrowed = AllowedCpus::count();
        pipelineThreads = OrderedPipeline().threadCount();
    }));
    thread->start();
    // The bound makes a hung thread fail the test instead of blocking it.
    QVERIFY(thread->wait(60000));
    QCOMPARE(narrowed, 1);
    QCOMPARE(pipelineThreads, 1);
}

QTEST_GUILESS_MAIN(AllowedCpusTest)
#include "allowedcpustest.moc"

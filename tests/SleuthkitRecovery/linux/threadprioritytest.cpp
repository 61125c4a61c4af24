#include "threadpriority.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <future>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {
// The thread's nice value as the kernel shows it to others.
int niceOf(pid_t tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return -100;
    const QByteArray line = stat.readAll();
    // Past the command name, which may hold spaces: state is field 3, nice field 19.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 16 ? fields[16].toInt() : -100;
}

// Runs body on a thread of its own and answers the nice value that thread
// was left at, read from outside while it still runs.
int runOnThread(const std::function<void()> &body)
{
    std::promise<pid_t> ran;
    std::promise<void> leave;
    std::thread thread([&] {
        body();
        ran.set_value(gettid());
        leave.get_future().wait();
    });
    const int niceness = niceOf(ran.get_future().get());
    leave.set_value();
    thread.join();
    return niceness;
}
} // namespace

class ThreadPriorityTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lowersOnlyTheCallingThread_data();
    void lowersOnlyTheCallingThread();
    void lowersOncePerThread();
    void neverRaises();
    void disabledLeavesThreadsAsTheyAre();

private:
    int start = 0;
};

void ThreadPriorityTest::initTestCase()
{
    start = niceOf(gettid());
    QCOMPARE(ThreadPriority::current(), start);
    if (start >= 10)
        QSKIP("the test runs at nice 10 or lower already");
}

void ThreadPriorityTest::lowersOnlyTheCallingThread_data()
{
    QTest::addColumn<int>("niceness");
    QTest::newRow("scan") << 5;
    QTest::newRow("worker") << 19;
}

void ThreadPriorityTest::lowersOnlyTheCallingThread()
{
    QFETCH(int, niceness);
    int seenInside = -100;
    bool lowered = false;
    QCOMPARE(runOnThread([&] {
                 lowered = ThreadPriority::lowerCurrent(niceness);
                 seenInside = ThreadPriority::current();
             }),
             niceness);
    QVERIFY(lowered);
    QCOMPARE(seenInside, niceness);
    // Neither the calling thread nor the process's main thread moved.
    QCOMPARE(niceOf(gettid()), start);
    QCOMPARE(niceOf(getpid()), start);
    QCOMPARE(getpriority(PRIO_PROCESS, 0), start);
}

// A reused thread lowered for one job keeps that value.
void ThreadPriorityTest::lowersOncePerThread()
{
    QCOMPARE(runOnThread([] {
                 ThreadPriority::lowerCurrent(5);
                 ThreadPriority::lowerCurrent(19);
             }),
             5);
}

// A thread already lower than asked stays there (as root the call could
// raise it).
void ThreadPriorityTest::neverRaises()
{
    QCOMPARE(runOnThread([] {
                 setpriority(PRIO_PROCESS, id_t(gettid()), 12);
                 ThreadPriority::lowerCurrent(5);
             }),
             12);
}

void ThreadPriorityTest::disabledLeavesThreadsAsTheyAre()
{
    ThreadPriority::setLoweringEnabled(false);
    const int niceness = runOnThread([] { ThreadPriority::lowerCurrent(19); });
    ThreadPriority::setLoweringEnabled(true);
    QCOMPARE(niceness, start);
}

QTEST_GUILESS_MAIN(ThreadPriorityTest)
#include "threadprioritytest.moc"

#ifndef VYRRECOVER_TSKAUTOTHREAD_H
#define VYRRECOVER_TSKAUTOTHREAD_H

#include <QSemaphore>
#include <QSharedPointer>
#include <QThread>

#include <atomic>

namespace VYRRecover {

class TskAuto;

// Runs one scan on a thread of its own, without an event loop. The start is
// a handshake: the thread reports that it runs, the controller answers with
// go; a thread that gets no go skips its scan. tskAutoFinished comes on
// every way out of run().
class TskAutoThread : public QThread
{
    Q_OBJECT
public:
    explicit TskAutoThread(QSharedPointer<TskAuto> scanner);
    ~TskAutoThread() override;

    // Controller side of the handshake: waits up to timeoutMs for the thread
    // to report, then lets its scan go. False when the thread did not answer
    // in time; its scan then never runs.
    bool letGo(int timeoutMs);

    // True on a scan thread whose scan was let go, and which therefore holds
    // a run permit of the controller; false on every other thread.
    static bool currentScanLetGo();

    // The nice value the scan thread runs at.
    static const int scanNiceness;

    // Test seams. A hook called on the scan thread just before it reports
    // that it runs and just before tskAutoFinished; set it only while no
    // scan thread exists.
    enum class Step { BeforeStarted, BeforeFinished };
    using StepHook = void (*)(Step step);
    static void setStepHook(StepHook hook);
    // Thread objects not yet deleted.
    static int instances();

signals:
    void tskAutoFinished();

protected:
    void run() override;

private:
    // Who decided the handshake; settled once, so that the thread and the
    // controller never disagree on whether the scan holds a permit.
    enum Handshake { Pending, Go, Abandoned };

    bool waitForGo(int timeoutMs);

    QSemaphore startedSemaphore;
    QSemaphore goSemaphore;
    QSharedPointer<TskAuto> scanner;
    std::atomic<int> handshake {Pending};
};

} // namespace VYRRecover

#endif // VYRRECOVER_TSKAUTOTHREAD_H

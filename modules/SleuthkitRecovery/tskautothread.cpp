#include "tskautothread.h"

#include "logger.h"
#include "membercallguard.h"
#include "threadpriority.h"
#include "tskauto.h"

namespace VYRRecover {

namespace {
const int goWaitMs = 5000;

std::atomic<TskAutoThread::StepHook> stepHook {nullptr};
std::atomic<int> liveThreads {0};

void callHook(TskAutoThread::Step step)
{
    if (TskAutoThread::StepHook hook = stepHook.load())
        hook(step);
}
} // namespace

// Milder than the workers': the scan reads and stores the files the workers
// wait for, and mostly waits for the drive, yet it still gives way to the
// window.
const int TskAutoThread::scanNiceness = 5;

TskAutoThread::TskAutoThread(QSharedPointer<TskAuto> scanAuto)
    : scanner(scanAuto)
{
    ++liveThreads;
}

TskAutoThread::~TskAutoThread()
{
    --liveThreads;
}

bool TskAutoThread::letGo(int timeoutMs)
{
    int expected = Pending;
    if (!startedSemaphore.tryAcquire(1, timeoutMs)) {
        handshake.compare_exchange_strong(expected, Abandoned);
        return false;
    }
    // The thread may have given up waiting just now; then the scan is off.
    if (!handshake.compare_exchange_strong(expected, Go))
        return false;
    goSemaphore.release();
    return true;
}

bool TskAutoThread::waitForGo(int timeoutMs)
{
    if (goSemaphore.tryAcquire(1, timeoutMs))
        return true;
    int expected = Pending;
    if (handshake.compare_exchange_strong(expected, Abandoned))
        return false;
    if (expected == Abandoned)
        return false;
    // The controller said go at the last moment; its release follows at once.
    goSemaphore.acquire();
    return true;
}

bool TskAutoThread::currentScanLetGo()
{
    const TskAutoThread *thread = qobject_cast<TskAutoThread *>(QThread::currentThread());
    return thread && thread->handshake.load() == Go;
}

void TskAutoThread::setStepHook(StepHook hook)
{
    stepHook.store(hook);
}

int TskAutoThread::instances()
{
    return liveThreads.load();
}

void TskAutoThread::run()
{
    traceStarted("VYRRecover::TskAutoThread::run");
    MemberCallGuard<TskAutoThread> finishedGuard(this, &TskAutoThread::tskAutoFinished);
    ThreadPriority::lowerCurrent(scanNiceness);
    callHook(Step::BeforeStarted);
    startedSemaphore.release();
    if (waitForGo(goWaitMs)) {
        setCurrentScanner(scanner);
        scanner->run();
        traceFinished("VYRRecover::TskAutoThread::run");
    }
    callHook(Step::BeforeFinished);
}

} // namespace VYRRecover

#include "scanendhold.h"

#include "tskautothread.h"

#include <QSemaphore>

#include <atomic>

using VYRRecover::TskAutoThread;

namespace {
std::atomic<bool> holding {false};
QSemaphore reached;
QSemaphore open;

void stepHook(TskAutoThread::Step step)
{
    if (step == TskAutoThread::Step::BeforeFinished && holding) {
        reached.release();
        open.acquire();
    }
}
} // namespace

namespace ScanEndHold {
void install()
{
    TskAutoThread::setStepHook(&stepHook);
}

void hold()
{
    holding = true;
}

bool waitHeld(int ms)
{
    return reached.tryAcquire(1, ms);
}

void release()
{
    // Only a hold that was set gives a permit: a stray one would let the
    // next held scan through.
    if (holding.exchange(false))
        open.release();
}

void reset()
{
    release();
    while (reached.tryAcquire()) {
    }
    while (open.tryAcquire()) {
    }
}
} // namespace ScanEndHold

/*
 * Pauses the first pool work after arm() until a test releases letGo, and records whether that
 * came within 3 s.
 */
#include "workgate.h"

#include "orderedpipeline.h"

namespace WorkGate {
namespace {
std::atomic<bool> armed {false};

void hook()
{
    // exchange clears armed atomically, so only the first work after arm() is held and later work
    // passes straight through.
    if (!armed.exchange(false))
        return;
    entered.release();
    letGoInTime = letGo.tryAcquire(1, 3000) ? 1 : 0;
}
} // namespace

std::atomic<int> letGoInTime {-1};
QSemaphore entered;
QSemaphore letGo;

void arm()
{
    // Acquiring whatever is available drains counts left over from an earlier use.
    entered.acquire(entered.available());
    letGo.acquire(letGo.available());
    letGoInTime = -1;
    armed = true;
    OrderedPipeline::setWorkHook(&hook);
}

void disarm()
{
    armed = false;
    OrderedPipeline::setWorkHook(nullptr);
}
} // namespace WorkGate

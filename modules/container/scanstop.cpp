/*
 * Keeps one stop-flag pointer per thread; a thread with nothing bound reads as never stopped.
 */
#include "scanstop.h"

namespace {
thread_local const std::atomic<bool> *boundFlag = nullptr;
} // namespace

void ScanStop::bind(const std::atomic<bool> *flag)
{
    boundFlag = flag;
}

bool ScanStop::raised()
{
    return boundFlag && boundFlag->load(std::memory_order_acquire);
}

bool currentScanStopped()
{
    return ScanStop::raised();
}

#include "threadpriority.h"

#include <atomic>
#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>

namespace {
std::atomic<bool> loweringEnabled {true};
thread_local bool lowered = false;
} // namespace

// On Linux the nice value is each thread's own: PRIO_PROCESS with a thread
// id sets that one thread (Qt 5's thread priorities leave normal threads as
// they are).
bool ThreadPriority::lowerCurrent(int niceness)
{
    if (lowered || !loweringEnabled.load())
        return true;
    lowered = true;
    if (current() >= niceness)
        return true;
    return setpriority(PRIO_PROCESS, id_t(gettid()), niceness) == 0;
}

int ThreadPriority::current()
{
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, id_t(gettid()));
    return errno == 0 ? niceness : 0;
}

void ThreadPriority::setLoweringEnabled(bool enabled)
{
    loweringEnabled.store(enabled);
}

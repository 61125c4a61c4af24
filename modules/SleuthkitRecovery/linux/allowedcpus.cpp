/*
 * Counts the CPUs in this thread's affinity mask, or else Qt's ideal thread count, never below
 * one.
 */
#include "allowedcpus.h"

#include <QThread>

#include <sched.h>

int AllowedCpus::count()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int allowed = CPU_COUNT(&set);
        if (allowed > 0)
            return allowed;
    }
    return qMax(1, QThread::idealThreadCount());
}

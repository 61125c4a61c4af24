#ifndef PROCESSSTATUS_H
#define PROCESSSTATUS_H

#include <QtGlobal>

// A kB figure of /proc/self/status ("VmHWM:", "VmRSS:"); -1 when absent.
qint64 statusKiB(const char *field);

#endif // PROCESSSTATUS_H

/*
 * Collects Qt messages into one process-wide list under a mutex, through a handler that each
 * DebugCapture installs and its destructor removes. Every message is kept, but only non-debug ones
 * go on, and only when passing on was asked for. Each capture saves what it replaces, so nested
 * captures ended in reverse order restore each other.
 */
#include "debugcapture.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {
QMutex &mutex()
{
    static QMutex m;
    return m;
}

QStringList &lines()
{
    static QStringList l;
    return l;
}

// Where non-debug messages go on; null while they are swallowed.
std::atomic<QtMessageHandler> passOn {nullptr};
} // namespace

DebugCapture::DebugCapture(bool passOnWarnings)
{
    {
        QMutexLocker locker(&mutex());
        lines().clear();
    }
    previousPassOn = passOn;
    previous = qInstallMessageHandler(&DebugCapture::handle);
    passOn = passOnWarnings ? previous : nullptr;
}

DebugCapture::~DebugCapture()
{
    qInstallMessageHandler(previous);
    passOn = previousPassOn;
}

QStringList DebugCapture::taken()
{
    QMutexLocker locker(&mutex());
    return lines();
}

void DebugCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&mutex());
        lines().append(text);
    }
    // The target is read once, so a capture ending on another thread cannot change it between the
    // test and the call.
    const QtMessageHandler next = passOn;
    if (next && type != QtDebugMsg)
        next(type, context, text);
}

#include "decoderwarnings.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>

namespace {
thread_local DecoderWarnings *active = nullptr;
// A handler installed over this one may pass messages back to it.
thread_local bool forwarding = false;
QMutex installMutex;
int catchers = 0; // alive on all threads, under installMutex
// The handler in force before the first catcher: where every message goes on.
std::atomic<QtMessageHandler> forwardTo {nullptr};
} // namespace

DecoderWarnings::DecoderWarnings()
    : outer(active)
{
    // Catchers live on several threads at once: the first one installs the
    // handler and the last one puts back what was there before.
    QMutexLocker locker(&installMutex);
    if (catchers++ == 0)
        forwardTo.store(qInstallMessageHandler(&DecoderWarnings::handler));
    active = this;
}

DecoderWarnings::~DecoderWarnings()
{
    active = outer;
    QMutexLocker locker(&installMutex);
    if (--catchers == 0) {
        // A handler installed over this one meanwhile (on any thread) stays.
        const QtMessageHandler over = qInstallMessageHandler(forwardTo.load());
        if (over != &DecoderWarnings::handler)
            qInstallMessageHandler(over);
    }
}

bool DecoderWarnings::meansDamage(const QString &warning)
{
    // libjpeg's "Corrupt JPEG data: ..." and "Premature end of JPEG file",
    // and the same words of the other readers.
    static const char *const marks[] = {"premature end", "corrupt", "truncat"};
    for (const char *mark : marks) {
        if (warning.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void DecoderWarnings::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (forwarding) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    if (type == QtWarningMsg && active && active->firstDamage.isEmpty() && meansDamage(message))
        active->firstDamage = message;
    const QtMessageHandler next = forwardTo.load();
    if (next) {
        forwarding = true;
        next(type, context, message);
        forwarding = false;
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

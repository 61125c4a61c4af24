#include "decoderwarnings.h"

#include <atomic>
#include <cstdio>

namespace {
thread_local DecoderWarnings *active = nullptr;
// The handler in force before the first catcher: where every message goes on.
std::atomic<QtMessageHandler> forwardTo {nullptr};
} // namespace

DecoderWarnings::DecoderWarnings()
    : outer(active)
    , previous(qInstallMessageHandler(&DecoderWarnings::handler))
{
    if (previous != &DecoderWarnings::handler)
        forwardTo.store(previous);
    active = this;
}

DecoderWarnings::~DecoderWarnings()
{
    active = outer;
    qInstallMessageHandler(previous);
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
    if (type == QtWarningMsg && active && active->firstDamage.isEmpty() && meansDamage(message))
        active->firstDamage = message;
    if (QtMessageHandler next = forwardTo.load())
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

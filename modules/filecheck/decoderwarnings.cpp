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

void DecoderWarnings::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && active && active->first.isEmpty())
        active->first = message;
    if (QtMessageHandler next = forwardTo.load())
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

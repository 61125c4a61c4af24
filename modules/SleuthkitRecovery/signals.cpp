/*
 * The first Signals constructed registers FoundFiles once for queued connections.
 */
#include "signals.h"

VYRRecover::Signals::Signals(QObject *parent)
    : QObject(parent)
{
    static const int registered = qRegisterMetaType<FoundFiles>();
    Q_UNUSED(registered);
}

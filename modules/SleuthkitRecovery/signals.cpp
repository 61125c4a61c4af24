#include "signals.h"

VYRRecover::Signals::Signals(QObject *parent)
    : QObject(parent)
{
}

/*
 * Decides, from the stored ISO text and by whole UTC calendar days, whether the update check is
 * due.
 */
#include "startupcheck.h"

namespace {
const qint64 daysBetweenChecks = 7;
}

qint64 StartupCheck::daysSinceCheck(const QString &stored, const QDateTime &nowUtc)
{
    const QDateTime last = QDateTime::fromString(stored, Qt::ISODate);
    if (!last.isValid())
        return 0;
    return last.toUTC().date().daysTo(nowUtc.toUTC().date());
}

bool StartupCheck::isDue(bool stored, const QString &text, const QDateTime &nowUtc)
{
    // Seven days back is not yet due, but eight days back is; unparsable text counts as 0 days and
    // so is not due.
    return !stored || daysSinceCheck(text, nowUtc) > daysBetweenChecks;
}

QString StartupCheck::stamp(const QDateTime &nowUtc)
{
    return nowUtc.toUTC().toString(Qt::ISODate);
}

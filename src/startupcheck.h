#ifndef STARTUPCHECK_H
#define STARTUPCHECK_H

#include <QDateTime>
#include <QString>

// When the automatic update check is due: the stored "checkVersion" text
// against the current UTC time.
class StartupCheck
{
public:
    // Calendar days from the stored date to the date of nowUtc; 0 when the
    // text gives no valid date; negative for a date in the future.
    static qint64 daysSinceCheck(const QString &stored, const QDateTime &nowUtc);
    // Due when nothing is stored, or the stored date lies more than seven
    // calendar days back.
    static bool isDue(bool stored, const QString &text, const QDateTime &nowUtc);
    // The text stored after a check.
    static QString stamp(const QDateTime &nowUtc);
};

#endif // STARTUPCHECK_H

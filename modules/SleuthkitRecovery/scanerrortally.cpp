#include "scanerrortally.h"

#include <cerrno>
#include <cstring>

namespace {
QString systemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString filesText(int files)
{
    return files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
}
} // namespace

bool ScanErrorTally::count(bool read, const QString &reason)
{
    for (Kind &kind : kinds) {
        if (kind.read == read && kind.reason == reason) {
            ++kind.files;
            return false;
        }
    }
    kinds.append({read, reason, 1});
    return true;
}

QString ScanErrorTally::readFailed(const QString &file, const QString &text)
{
    if (!count(true, QString()))
        return QString();
    return QStringLiteral("could not read \"%1\" from the drive: %2").arg(file, text);
}

QString ScanErrorTally::storeFailed(const QString &file, int errorNumber)
{
    // Out of blocks and out of inodes look alike to the user.
    const bool full = errorNumber == ENOSPC || errorNumber == EDQUOT;
    if (!count(false, full ? QStringLiteral("disk full") : systemText(errorNumber)))
        return QString();
    return QStringLiteral("could not store \"%1\": %2").arg(file, systemText(errorNumber));
}

QStringList ScanErrorTally::summary() const
{
    QStringList lines;
    for (const Kind &kind : kinds) {
        if (kind.read)
            lines << filesText(kind.files) + QStringLiteral(" could not be read from the drive");
        else
            lines << filesText(kind.files) + QStringLiteral(" could not be stored: ") + kind.reason;
    }
    return lines;
}

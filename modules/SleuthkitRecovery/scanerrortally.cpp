/*
 * Groups scan failures by kind and reason: each failure method asks count() whether it is the
 * first of its kind and builds a full message only then, and summary() later turns the tallies
 * into one line per kind.
 */
#include "scanerrortally.h"

#include <cerrno>
#include <cstring>

const char ScanErrorTally::nothingListedText[] = "the file system looks damaged: nothing on it could be listed";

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

// Linear search over the kinds seen so far: a match raises its count and returns false, and an
// unseen kind is appended with a count of 1 and returns true.
bool ScanErrorTally::count(What what, const QString &reason)
{
    for (Kind &kind : kinds) {
        if (kind.what == what && kind.reason == reason) {
            ++kind.files;
            return false;
        }
    }
    kinds.append({what, reason, 1});
    return true;
}

QString ScanErrorTally::readFailed(const QString &file, const QString &text)
{
    // Read and folder failures pass an empty reason, so all read failures form one kind whatever
    // their system text.
    if (!count(Read, QString()))
        return QString();
    return QStringLiteral("could not read \"%1\" from the drive: %2").arg(file, text);
}

QString ScanErrorTally::storeFailed(const QString &file, int errorNumber)
{
    // Out of blocks and out of inodes look alike to the user.
    const bool full = errorNumber == ENOSPC || errorNumber == EDQUOT;
    // ENOSPC and EDQUOT share one "disk full" kind, and any other errno is its own kind; the
    // returned message still shows the exact system text.
    if (!count(Store, full ? QStringLiteral("disk full") : systemText(errorNumber)))
        return QString();
    return QStringLiteral("could not store \"%1\": %2").arg(file, systemText(errorNumber));
}

QString ScanErrorTally::folderFailed(const QString &folder, const QString &text)
{
    if (!count(Folder, QString()))
        return QString();
    return QStringLiteral("could not read the folder \"%1\" from the drive, so the files in it are missing: %2")
        .arg(folder, text);
}

QStringList ScanErrorTally::summary() const
{
    QStringList lines;
    for (const Kind &kind : kinds) {
        switch (kind.what) {
        case Read:
            lines << filesText(kind.files) + QStringLiteral(" could not be read from the drive");
            break;
        case Store:
            lines << filesText(kind.files) + QStringLiteral(" could not be stored: ") + kind.reason;
            break;
        case Folder:
            lines << (kind.files == 1 ? QStringLiteral("1 folder") : QStringLiteral("%1 folders").arg(kind.files))
                         + QStringLiteral(" could not be read from the drive; the files in them are missing");
            break;
        }
    }
    return lines;
}

/*
 * Serves drive enumeration from a table that a test edits, and passes everything else to the
 * system platform made in the constructor. Volumes, parent identifiers and, when the table holds
 * them, mounts come from the table; the watcher and the numbers of paths come from the system.
 * install() registers a factory that captures one table, so every platform made afterwards reads
 * that same table until uninstall() clears the factory.
 */
#include "fakeusbplatform.h"

#include <QDir>

FakeUsbPlatform::FakeUsbPlatform(std::shared_ptr<Table> table)
    : table(std::move(table))
    , system(UsbPlatform::createSystemPlatform())
{
}

QVector<UsbPlatform::Volume> FakeUsbPlatform::volumes()
{
    // Counted before returning, so a test can tell how many scans a rescan caused.
    ++table->scans;
    return table->volumes;
}

QString FakeUsbPlatform::parentIdentifier(qint64 diskNumber)
{
    // An unknown disk number gives an empty string, QHash::value's default.
    return table->identifiers.value(diskNumber);
}

DeviceWatcher *FakeUsbPlatform::createWatcher(QObject *parent)
{
    return system->createWatcher(parent);
}

QVector<UsbPlatform::Mount> FakeUsbPlatform::mounts()
{
    return table->mounts ? *table->mounts : system->mounts();
}

qint64 FakeUsbPlatform::fileSystemNumber(const QString &path)
{
    return system->fileSystemNumber(path);
}

UsbPlatform::FileIdentity FakeUsbPlatform::fileIdentity(const QString &path)
{
    // The path is respelled first, so a lookup below a case-insensitive folder reaches the entry
    // that really exists.
    return system->fileIdentity(spelledOnDisk(path));
}

// The path as the real folders spell it below a case-insensitive folder.
QString FakeUsbPlatform::spelledOnDisk(const QString &path) const
{
    // Only the first listed folder that prefixes the path is used, and a slash must follow it, so
    // the folder itself does not match. With folder /m, path /M/dir/FILE.txt and entries Dir and
    // file.txt on disk, the result is /m/Dir/file.txt; a part with no match keeps its own
    // spelling, and a path below no folder is returned uncleaned.
    const QString clean = QDir::cleanPath(path);
    for (const QString &folder : table->caseInsensitiveFolders) {
        const QString root = QDir::cleanPath(folder);
        if (!clean.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive))
            continue;
        QString spelled = root;
        for (const QString &part : clean.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            QString match = part;
            for (const QString &entry : QDir(spelled).entryList(QDir::AllEntries | QDir::Hidden | QDir::System)) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
            spelled += QLatin1Char('/') + match;
        }
        return spelled;
    }
    return path;
}

qint64 FakeUsbPlatform::blockDeviceNumber(const QString &path)
{
    return system->blockDeviceNumber(path);
}

void FakeUsbPlatform::install(const std::shared_ptr<Table> &table)
{
    UsbPlatform::setFactory([table]() { return std::make_unique<FakeUsbPlatform>(table); });
}

void FakeUsbPlatform::uninstall()
{
    UsbPlatform::setFactory({});
}

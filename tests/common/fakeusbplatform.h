#ifndef FAKEUSBPLATFORM_H
#define FAKEUSBPLATFORM_H

#include "usbplatform.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

// Drives from a table instead of the system. Every enumerator made while a
// table is installed (also the temporary ones of USB's static queries) reads
// the same table, so a test changes the table and lets USB rescan. The device
// watcher and the numbers of paths are the system's; so are the mounts unless
// the table gives its own.
class FakeUsbPlatform : public UsbPlatform
{
public:
    struct Table
    {
        QVector<Volume> volumes;
        QHash<qint64, QString> identifiers; // disk number to USB device identifier
        int scans = 0;                      // calls of volumes()
        std::optional<QVector<Mount>> mounts;
        // Folders whose contents are looked up ignoring case, as on vfat:
        // a path below one names whichever entry matches each part.
        QStringList caseInsensitiveFolders;
    };

    explicit FakeUsbPlatform(std::shared_ptr<Table> table);

    QVector<Volume> volumes() override;
    QString parentIdentifier(qint64 diskNumber) override;
    DeviceWatcher *createWatcher(QObject *parent) override;
    QVector<Mount> mounts() override;
    qint64 fileSystemNumber(const QString &path) override;
    FileIdentity fileIdentity(const QString &path) override;
    qint64 blockDeviceNumber(const QString &path) override;

    // Makes the process-wide platform read this table; uninstall() restores udev.
    static void install(const std::shared_ptr<Table> &table);
    static void uninstall();

private:
    QString spelledOnDisk(const QString &path) const;

    std::shared_ptr<Table> table;
    std::unique_ptr<UsbPlatform> system;
};

#endif // FAKEUSBPLATFORM_H

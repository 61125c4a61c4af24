#include "fakeusbplatform.h"

FakeUsbPlatform::FakeUsbPlatform(std::shared_ptr<Table> table)
    : table(std::move(table))
    , system(UsbPlatform::createSystemPlatform())
{
}

QVector<UsbPlatform::Volume> FakeUsbPlatform::volumes()
{
    ++table->scans;
    return table->volumes;
}

QString FakeUsbPlatform::parentIdentifier(qint64 diskNumber)
{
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

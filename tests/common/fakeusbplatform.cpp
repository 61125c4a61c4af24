#include "fakeusbplatform.h"

FakeUsbPlatform::FakeUsbPlatform(std::shared_ptr<Table> table)
    : table(std::move(table))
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

void FakeUsbPlatform::install(const std::shared_ptr<Table> &table)
{
    UsbPlatform::setFactory([table]() { return std::make_unique<FakeUsbPlatform>(table); });
}

void FakeUsbPlatform::uninstall()
{
    UsbPlatform::setFactory({});
}

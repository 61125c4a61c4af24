#ifndef FAKEUSBPLATFORM_H
#define FAKEUSBPLATFORM_H

#include "usbplatform.h"

#include <QHash>

#include <memory>

// Drives from a table instead of the system. Every enumerator made while a
// table is installed (also the temporary ones of USB's static queries) reads
// the same table, so a test changes the table and lets USB rescan.
class FakeUsbPlatform : public UsbPlatform
{
public:
    struct Table
    {
        QVector<Volume> volumes;
        QHash<qint64, QString> identifiers; // disk number to USB device identifier
        int scans = 0;                      // calls of volumes()
    };

    explicit FakeUsbPlatform(std::shared_ptr<Table> table);

    QVector<Volume> volumes() override;
    QString parentIdentifier(qint64 diskNumber) override;

    // Makes the process-wide platform read this table; uninstall() restores udev.
    static void install(const std::shared_ptr<Table> &table);
    static void uninstall();

private:
    std::shared_ptr<Table> table;
};

#endif // FAKEUSBPLATFORM_H

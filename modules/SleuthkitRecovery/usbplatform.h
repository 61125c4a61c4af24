#ifndef USBPLATFORM_H
#define USBPLATFORM_H

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

// What the drive enumerator needs from the operating system: the volumes that
// may be listed and the identifier of the USB device above a disk. Everything
// else about drives is plain logic in USB, so tests can hand it a table.
class UsbPlatform
{
public:
    struct Volume
    {
        QString root;        // shown to the user, ends in "/"
        QString devicePath;  // what the scanner opens
        qint64 diskNumber = -1; // the disk the volume lies on; -1 when it has none
    };

    virtual ~UsbPlatform();

    // Volumes in a stable order; a later one of the same device wins.
    virtual QVector<Volume> volumes() = 0;
    // Identifier of the USB device that holds the disk, such as
    // "USB\VID_0781&PID_5567\4C530001230101114234"; empty when there is none.
    virtual QString parentIdentifier(qint64 diskNumber) = 0;

    using Factory = std::function<std::unique_ptr<UsbPlatform>()>;

    // A platform for a new enumerator: the udev one unless a factory is set.
    static std::unique_ptr<UsbPlatform> create();
    // Replaces the process-wide factory (GUI thread only); an empty one restores udev.
    static void setFactory(Factory factory);

private:
    // The operating system's own platform; defined with it.
    static std::unique_ptr<UsbPlatform> createSystemPlatform();
};

#endif // USBPLATFORM_H

#ifndef USBPLATFORM_H
#define USBPLATFORM_H

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class DeviceWatcher;
class QObject;

// What the drive enumerator needs from the operating system: the volumes that
// may be listed and the identifier of the USB device above a disk; and what
// the screens need to know about drives: when they change, what is mounted
// where and which file system a path lies on. Everything else about drives is
// plain logic in USB and VolumeCheck, so tests can hand them a table.
class UsbPlatform
{
public:
    struct Volume
    {
        QString root;        // shown to the user, ends in "/"
        QString devicePath;  // what the scanner opens
        qint64 diskNumber = -1; // the disk the volume lies on; -1 when it has none
    };

    // Which file a path names, whatever the spelling: a file system that
    // ignores case gives two spellings one identity.
    struct FileIdentity
    {
        qint64 device = -1;
        qint64 inode = -1;
        bool isValid() const { return device >= 0 && inode >= 0; }
        bool operator==(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
    };

    struct Mount
    {
        QString source;     // the device, as the mount table names it
        QString mountPoint;
    };

    virtual ~UsbPlatform();

    // Volumes in a stable order; a later one of the same device wins.
    virtual QVector<Volume> volumes() = 0;
    // Identifier of the USB device that holds the disk, such as
    // "USB\VID_0781&PID_5567\4C530001230101114234"; empty when there is none.
    virtual QString parentIdentifier(qint64 diskNumber) = 0;

    // A watcher of drive arrival and removal owned by parent.
    virtual DeviceWatcher *createWatcher(QObject *parent) = 0;
    // Mounted file systems, in the mount table's order.
    virtual QVector<Mount> mounts() = 0;
    // The device number of the file system path lies on; -1 when path can't be reached.
    virtual qint64 fileSystemNumber(const QString &path) = 0;
    // The identity of the file or folder at path; invalid when it can't be reached.
    virtual FileIdentity fileIdentity(const QString &path) = 0;
    // The device number a block device node stands for; -1 for anything else.
    virtual qint64 blockDeviceNumber(const QString &path) = 0;

    using Factory = std::function<std::unique_ptr<UsbPlatform>()>;

    // A platform for a new enumerator: the udev one unless a factory is set.
    static std::unique_ptr<UsbPlatform> create();
    // Replaces the process-wide factory (GUI thread only); an empty one restores udev.
    static void setFactory(Factory factory);
    // The operating system's own platform, whatever factory is set; defined with it.
    static std::unique_ptr<UsbPlatform> createSystemPlatform();
};

#endif // USBPLATFORM_H

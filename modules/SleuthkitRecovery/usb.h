#ifndef USB_H
#define USB_H

#include "usbplatform.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

// The drives attached through USB, keyed by the USB serial of their device so
// that a stick that comes back elsewhere is still the same drive. Lives on the
// GUI thread; one enumerator per process, reachable through instance().
class USB : public QObject
{
    Q_OBJECT
public:
    // Scans at once. Without a platform, the process-wide one is used.
    explicit USB(QObject *parent = nullptr, std::unique_ptr<UsbPlatform> platform = nullptr);
    ~USB() override;

    // Answer from the current enumerator, or from a temporary one when there is none.
    static QHash<QString, QString> drives();
    static bool contains(const QString &serial);
    static QString devicePath(const QString &serial);
    static USB *instance();

    void refresh();
    void deviceChanged();

    static bool testDrive(UsbPlatform &platform, const UsbPlatform::Volume &volume,
                          QString *serial, QString *mountPoint, QString *devicePath);
    static bool usbSerialForDeviceNumber(UsbPlatform &platform, qint64 deviceNumber,
                                         QString *serial);
    // The serial at the end of a USB device identifier, when the identifier
    // has the form USB\VID_xxxx&PID_xxxx\<serial>.
    static bool serialFromIdentifier(const QString &identifier, QString *serial);

signals:
    void driveAdded(QString serial, QString mountpoint);
    void driveRemoved(QString serial, QString mountpoint);
    void driveChanged();

private:
    QHash<QString, QString> mountPoints;
    QHash<QString, QString> devicePaths;
    std::unique_ptr<UsbPlatform> platform;
};

#endif // USB_H

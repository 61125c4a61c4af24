#ifndef DEVICEMONITOR_H
#define DEVICEMONITOR_H

#include "devicewatcher.h"
#include "udevptr.h"

#include <QFile>
#include <QString>

class QSocketNotifier;

// Tells the GUI thread's event loop when block devices come and go or the
// mount table changes, as volume arrival and removal messages.
class DeviceMonitor : public DeviceWatcher
{
    Q_OBJECT
public:
    explicit DeviceMonitor(QObject *parent = nullptr,
                           const QString &mountTable = QStringLiteral("/proc/self/mounts"));
    ~DeviceMonitor() override;

    bool watchesDevices() const { return deviceNotifier != nullptr; }
    bool watchesMounts() const { return mountNotifier != nullptr; }

    // The message for a udev action; false for actions that change no volume.
    static bool messageForAction(const QString &action, DeviceChangeMessage *message);

private:
    void startDeviceWatch();
    void startMountWatch(const QString &mountTable);
    void readDevices();
    void mountsChanged();

    UdevPtr context;
    UdevMonitorPtr monitor;
    QSocketNotifier *deviceNotifier = nullptr;
    QFile mounts;
    QSocketNotifier *mountNotifier = nullptr;
};

#endif // DEVICEMONITOR_H

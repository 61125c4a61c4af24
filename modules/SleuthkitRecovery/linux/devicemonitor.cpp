#include "devicemonitor.h"

#include <QSocketNotifier>

DeviceMonitor::DeviceMonitor(QObject *parent, const QString &mountTable)
    : DeviceWatcher(parent)
{
    qRegisterMetaType<DeviceChangeMessage>();
    startDeviceWatch();
    startMountWatch(mountTable);
}

// The notifiers are children and go first; the handles they watch close after.
DeviceMonitor::~DeviceMonitor()
{
    delete deviceNotifier;
    delete mountNotifier;
}

bool DeviceMonitor::messageForAction(const QString &action, DeviceChangeMessage *message)
{
    DeviceChangeMessage m;
    // "change" comes when a reader's card is put in or taken out.
    if (action == QLatin1String("add") || action == QLatin1String("change"))
        m.wParam = DeviceChangeMessage::Arrival;
    else if (action == QLatin1String("remove"))
        m.wParam = DeviceChangeMessage::RemoveComplete;
    else
        return false;
    *message = m;
    return true;
}

void DeviceMonitor::startDeviceWatch()
{
    context.reset(udev_new());
    if (!context)
        return;
    monitor.reset(udev_monitor_new_from_netlink(context.get(), "udev"));
    if (!monitor
        || udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "block", nullptr) < 0
        || udev_monitor_enable_receiving(monitor.get()) < 0) {
        monitor.reset();
        return;
    }
    const int fd = udev_monitor_get_fd(monitor.get());
    if (fd < 0) {
        monitor.reset();
        return;
    }
    deviceNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(deviceNotifier, &QSocketNotifier::activated, this, &DeviceMonitor::readDevices);
}

// The mount table signals a change as an exceptional condition on poll
// (POLLPRI/POLLERR), never as readable data.
void DeviceMonitor::startMountWatch(const QString &mountTable)
{
    mounts.setFileName(mountTable);
    if (!mounts.open(QIODevice::ReadOnly))
        return;
    mountNotifier = new QSocketNotifier(mounts.handle(), QSocketNotifier::Exception, this);
    connect(mountNotifier, &QSocketNotifier::activated, this, &DeviceMonitor::mountsChanged);
}

void DeviceMonitor::readDevices()
{
    // The socket does not block: take every waiting event.
    while (UdevDevicePtr device{udev_monitor_receive_device(monitor.get())}) {
        const char *action = udev_device_get_action(device.get());
        DeviceChangeMessage message;
        if (action && messageForAction(QString::fromLatin1(action), &message))
            emit deviceChange(message);
    }
}

void DeviceMonitor::mountsChanged()
{
    DeviceChangeMessage message;
    message.wParam = DeviceChangeMessage::Arrival;
    emit deviceChange(message);
}

#ifndef DEVICEWATCHER_H
#define DEVICEWATCHER_H

#include "devicechangemessage.h"

#include <QObject>

// Tells the GUI thread when volumes come and go, as device-change messages.
// The platform makes the one that watches its drives.
class DeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DeviceWatcher(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

signals:
    void deviceChange(const DeviceChangeMessage &message);
};

#endif // DEVICEWATCHER_H

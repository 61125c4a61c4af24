#ifndef DEVICECHANGEMESSAGE_H
#define DEVICECHANGEMESSAGE_H

#include <QMetaType>
#include <QtGlobal>

// One device-change notice, carrying the three values the recovery model's
// filter judges: the kind of message, the event and the type of device.
struct DeviceChangeMessage
{
    static constexpr uint DeviceChange = 0x219;
    static constexpr quintptr Arrival = 0x8000;
    static constexpr quintptr RemoveComplete = 0x8004;
    static constexpr int VolumeDevice = 2;

    uint message = DeviceChange;
    quintptr wParam = 0;
    int deviceType = VolumeDevice;
};

Q_DECLARE_METATYPE(DeviceChangeMessage)

#endif // DEVICECHANGEMESSAGE_H

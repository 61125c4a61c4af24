#ifndef DRIVEENTRIES_H
#define DRIVEENTRIES_H

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

// The drives as the drive combo lists them: in the order of their shown
// names, so that the list does not reshuffle between drive changes.
class DriveEntries
{
public:
    struct Entry
    {
        QString text;
        QString serial;
    };

    using DevicePathLookup = std::function<QString(const QString &serial)>;

    // The name a root shows: its second-to-last "/" section, so "E:" for
    // "E:/", "STICK" for "/media/user/STICK/", "sdb1" for "/dev/sdb1/".
    static QString shownName(const QString &root);

    // drives maps serial to root. Names shown by two drives get the drive's
    // device node added, so that the user can tell them apart.
    static QVector<Entry> fromDrives(const QHash<QString, QString> &drives,
                                     const DevicePathLookup &devicePath);

    // The entry to make current after a change: the one of the chosen serial
    // while it is still listed, else the first; -1 for an empty list.
    static int indexAfterChange(const QVector<Entry> &entries, const QString &chosenSerial);
};

#endif // DRIVEENTRIES_H

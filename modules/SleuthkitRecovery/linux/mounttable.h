#ifndef MOUNTTABLE_H
#define MOUNTTABLE_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The kernel's table of mounted file systems (/proc/self/mounts), in its order.
class MountTable
{
public:
    struct Entry
    {
        QString source;
        QString mountPoint;
    };

    static MountTable parse(const QByteArray &text);
    // An empty table when the file can't be read.
    static MountTable read(const QString &path = QStringLiteral("/proc/self/mounts"));
    // Undoes the table's octal escapes, such as \040 for a blank.
    static QString decodeField(const QByteArray &field);

    // The first mount point of any of the names a device goes by; empty when none.
    QString firstMountPoint(const QStringList &sources) const;
    const QVector<Entry> &entries() const { return rows; }

private:
    QVector<Entry> rows;
};

#endif // MOUNTTABLE_H

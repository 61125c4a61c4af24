/*
 * Turns a serial-to-root hash into the drive combo's entries: each root is named by its
 * second-to-last "/" section, shared names get a device node appended through the lookup, and a
 * sort fixes the order; indexAfterChange then picks the entry to select.
 */
#include "driveentries.h"

#include <QStringList>

#include <algorithm>

QString DriveEntries::shownName(const QString &root)
{
    const QStringList sections = root.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // Fewer than two sections, as for a root without any "/", give an empty name.
    return sections.size() < 2 ? QString() : sections.at(sections.size() - 2);
}

QVector<DriveEntries::Entry> DriveEntries::fromDrives(const QHash<QString, QString> &drives,
                                                      const DevicePathLookup &devicePath)
{
    QVector<Entry> entries;
    QHash<QString, int> uses;
    for (auto it = drives.constBegin(); it != drives.constEnd(); ++it) {
        const QString text = shownName(it.value());
        entries.append({text, it.key()});
        ++uses[text];
    }
    for (Entry &entry : entries) {
        // Unique names, or no lookup, keep their plain text; an empty node changes nothing.
        if (uses.value(entry.text) < 2 || !devicePath)
            continue;
        const QString node = devicePath(entry.serial);
        if (!node.isEmpty())
            entry.text += QStringLiteral(" (%1)").arg(node);
    }
    // The serial settles equal names, so the order never depends on the hash.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int byName = QString::compare(a.text, b.text, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        // Names equal but for case, such as "usb" and "USB", are ordered case-sensitively before
        // the serial decides.
        if (a.text != b.text)
            return a.text < b.text;
        return a.serial < b.serial;
    });
    return entries;
}

int DriveEntries::indexAfterChange(const QVector<Entry> &entries, const QString &chosenSerial)
{
    if (entries.isEmpty())
        return -1;
    if (!chosenSerial.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).serial == chosenSerial)
                return i;
        }
    }
    return 0;
}

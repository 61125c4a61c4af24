/*
 * Reads the kernel's mount table as pairs of source and mount point, in the table's order. parse
 * splits the text into lines, collapses runs of blanks, and keeps the first two fields of each
 * line, skipping blank and short lines. decodeField turns three-digit octal escapes back into
 * bytes, then decodes them with the local file-name encoding. firstMountPoint returns the mount
 * point of the first row whose source is any of a device's names.
 */
#include "mounttable.h"

#include <QFile>

namespace {
bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}
} // namespace

MountTable MountTable::parse(const QByteArray &text)
{
    MountTable table;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields.at(0).isEmpty())
            continue;
        table.rows.append({decodeField(fields.at(0)), decodeField(fields.at(1))});
    }
    return table;
}

MountTable MountTable::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return MountTable();
    // The file reports size 0; readAll reads until its end all the same.
    return parse(file.readAll());
}

QString MountTable::decodeField(const QByteArray &field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // The escape needs all three octal digits after the backslash; otherwise the backslash is
        // copied as it is.
        if (field.at(i) == '\\' && i + 3 < field.size() && isOctal(field.at(i + 1))
            && isOctal(field.at(i + 2)) && isOctal(field.at(i + 3))) {
            // "\040" gives 0*64 + 4*8 + 0 = 32, a blank; "\777" gives 511, above 0xff, so it stays
            // literal text.
            const int value = (field.at(i + 1) - '0') * 64 + (field.at(i + 2) - '0') * 8
                              + (field.at(i + 3) - '0');
            if (value <= 0xff) {
                bytes.append(char(value));
                i += 3;
                continue;
            }
        }
        bytes.append(field.at(i));
    }
    return QFile::decodeName(bytes);
}

QString MountTable::firstMountPoint(const QStringList &sources) const
{
    for (const Entry &row : rows) {
        if (sources.contains(row.source))
            return row.mountPoint;
    }
    return QString();
}

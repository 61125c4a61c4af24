/*
 * Edits images in place through QFile, reading the whole image into memory to locate a pattern.
 * replaceOnce and the two entry setters find a byte pattern that must occur exactly once, then
 * overwrite fields at fixed offsets from it. scrambleFatMetadata instead reads the geometry from
 * the first 512 bytes and overwrites the FATs, or rewrites entry fields in the sectors that follow
 * them. Every failure returns false and sets *error when given.
 */
#include "imagepatch.h"

#include "filecheckfixture.h"
#include "testimage.h"

#include <QFile>
#include <QtEndian>

namespace ImagePatch {

namespace {
bool fail(QString *error, const QString &text)
{
    // Returns false so callers can write return fail(...) in one line.
    if (error)
        *error = text;
    return false;
}

bool writeAt(const QString &imagePath, qint64 offset, const QByteArray &bytes)
{
    QFile file(imagePath);
    // ReadWrite does not truncate, so only the bytes at offset change.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset))
        return false;
    return file.write(bytes) == bytes.size();
}

qint64 findOnce(const QString &imagePath, const QByteArray &bytes, QString *error)
{
    const QByteArray image = FileCheckFixture::readFile(imagePath);
    const int first = image.indexOf(bytes);
    if (first < 0) {
        fail(error, QStringLiteral("pattern not found in ") + imagePath);
        return -1;
    }
    // Searching again from first + 1 also catches an occurrence that overlaps the first.
    if (image.indexOf(bytes, first + 1) >= 0) {
        fail(error, QStringLiteral("pattern found more than once in ") + imagePath);
        return -1;
    }
    return first;
}
} // namespace

int count(const QString &imagePath, const QByteArray &bytes)
{
    // A missing file reads as empty and counts 0.
    return FileCheckFixture::readFile(imagePath).count(bytes);
}

bool replaceOnce(const QString &imagePath, const QByteArray &bytes, const QByteArray &replacement,
                 QString *error)
{
    // Equal lengths keep every byte after the pattern at its offset.
    if (bytes.size() != replacement.size())
        return fail(error, QStringLiteral("replacement must keep the length"));
    const qint64 at = findOnce(imagePath, bytes, error);
    if (at < 0)
        return false;
    return writeAt(imagePath, at, replacement) || fail(error, QStringLiteral("write failed"));
}

bool setFatEntrySize(const QString &imagePath, const QByteArray &shortName, quint32 size, QString *error)
{
    if (shortName.size() != 11)
        return fail(error, QStringLiteral("a short name field has 11 bytes"));
    // The match is the name field at offset 0 of the 32-byte entry; the size is bytes 28 to 31.
    const qint64 at = findOnce(imagePath, shortName, error);
    if (at < 0)
        return false;
    QByteArray field(4, '\0');
    qToLittleEndian<quint32>(size, field.data());
    return writeAt(imagePath, at + 28, field) || fail(error, QStringLiteral("write failed"));
}

bool setFatEntryCluster(const QString &imagePath, const QByteArray &shortName, quint32 cluster, QString *error)
{
    if (shortName.size() != 11)
        return fail(error, QStringLiteral("a short name field has 11 bytes"));
    const qint64 at = findOnce(imagePath, shortName, error);
    if (at < 0)
        return false;
    QByteArray high(2, '\0');
    QByteArray low(2, '\0');
    // The high half goes to offset 20 and the low half to 26; cluster 0x00012345 writes 01 00 at
    // 20 and 45 23 at 26.
    qToLittleEndian<quint16>(quint16(cluster >> 16), high.data());
    qToLittleEndian<quint16>(quint16(cluster & 0xffff), low.data());
    return (writeAt(imagePath, at + 20, high) && writeAt(imagePath, at + 26, low))
           || fail(error, QStringLiteral("write failed"));
}

bool scrambleFatMetadata(const QString &imagePath, quint32 seed, ScrambleRegion region, QString *error)
{
    QFile file(imagePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot open ") + imagePath);
    const QByteArray boot = file.read(512);
    file.close();
    if (boot.size() < 512)
        return fail(error, QStringLiteral("no boot sector"));
    const uchar *b = reinterpret_cast<const uchar *>(boot.constData());
    // Boot sector fields: bytes per sector at 11, reserved sectors at 14, FAT count at 16, root
    // entries at 17, sectors per FAT at 22, or at 36 when that is zero.
    const qint64 sectorSize = qFromLittleEndian<quint16>(b + 11);
    const qint64 reserved = qFromLittleEndian<quint16>(b + 14);
    const qint64 fatCount = b[16];
    const qint64 rootEntries = qFromLittleEndian<quint16>(b + 17);
    qint64 fatSectors = qFromLittleEndian<quint16>(b + 22);
    if (fatSectors == 0)
        fatSectors = qFromLittleEndian<quint32>(b + 36);
    if (sectorSize == 0 || fatSectors == 0)
        return fail(error, QStringLiteral("not a FAT boot sector"));
    // With 512-byte sectors, 32 reserved sectors and 2 FATs of 100 sectors, the FATs span 102400
    // bytes from offset 16384.
    const qint64 fatStart = reserved * sectorSize;
    const qint64 fatBytes = fatCount * fatSectors * sectorSize;
    // FAT12/16 keep a fixed root folder between the FATs and the data area.
    const qint64 folderBytes = rootEntries * 32 + 16 * 1024;

    if (region != EntryFields) {
        // FatsOnly covers just the FATs; FatsAndFolders adds the folder span after them. On FAT32
        // rootEntries is 0, so that span is the first 16 KiB after the FATs.
        const qint64 length = fatBytes + (region == FatsAndFolders ? folderBytes : 0);
        return writeAt(imagePath, fatStart, TestImage::randomBytes(int(length), seed))
            || fail(error, QStringLiteral("write failed"));
    }

    // Reopened to read the folder span that starts right after the FATs.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(fatStart + fatBytes))
        return fail(error, QStringLiteral("cannot read folders"));
    QByteArray folders = file.read(folderBytes);
    file.close();
    // Values the file system accepts: clusters inside it, sizes up to a quarter of it.
    qint64 totalSectors = qFromLittleEndian<quint16>(b + 19);
    // A zero 16-bit total at 19 means the 32-bit total at 32 holds the count.
    if (totalSectors == 0)
        totalSectors = qFromLittleEndian<quint32>(b + 32);
    // Total sectors over sectors per cluster (byte 13, at least 1), and never under 3, so the
    // modulo below has a nonzero divisor; 131072 sectors at 4 per cluster give 32768.
    const qint64 clusters = qMax<qint64>(3, totalSectors / qMax<int>(1, b[13]));
    const QByteArray noise = TestImage::randomBytes(folders.size(), seed);
    // Steps over whole 32-byte entries; a partial entry at the end is left out.
    for (int at = 0; at + 32 <= folders.size(); at += 32) {
        const uchar first = uchar(folders[at]);
        const uchar attributes = uchar(folders[at + 11]);
        const bool named = first > 0x20 && first != 0x2e;
        // Entries starting with 0x00, a space or a dot are left alone, and only attributes 0x20,
        // 0x10 or 0x00 qualify, which passes over long-name entries (0x0f) and volume labels.
        if (!named || (attributes != 0x20 && attributes != 0x10 && attributes != 0x00))
            continue;
        const quint32 random = qFromLittleEndian<quint32>(noise.constData() + at);
        // The start cluster falls in 2 to clusters - 1, from the first data cluster on.
        const quint32 cluster = quint32(2 + random % quint32(clusters - 2));
        // The size falls in 1 to a quarter of the volume's bytes; a 64 MiB volume allows at most
        // 16 MiB.
        const quint32 size = quint32(1 + qFromLittleEndian<quint32>(noise.constData() + at + 4)
                                             % quint32(qMax<qint64>(1, totalSectors * sectorSize / 4)));
        qToLittleEndian<quint16>(quint16(cluster >> 16), folders.data() + at + 20);
        qToLittleEndian<quint16>(quint16(cluster & 0xffff), folders.data() + at + 26);
        // Folders (0x10) keep their size field.
        if (attributes != 0x10)
            qToLittleEndian<quint32>(size, folders.data() + at + 28);
    }
    // The whole span is written back, entries left alone included.
    return writeAt(imagePath, fatStart + fatBytes, folders) || fail(error, QStringLiteral("write failed"));
}

QByteArray utf16(const QString &text)
{
    QByteArray bytes;
    // Each UTF-16 code unit goes low byte first, so 'A' becomes 41 00.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace ImagePatch

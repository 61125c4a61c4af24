/*
 * Writes files straight into a freshly formatted exFAT image held in memory, then writes the whole
 * image back. Writer reads the geometry and the allocation bitmap's place from the boot sector and
 * root folder. It builds each entry set (file, stream extension, name entries) by hand, hands out
 * clusters in rising order and appends entries to each folder at a cursor kept per folder. make
 * creates each distinct folder once, directly under the root, before its first file.
 */
#include "exfatimage.h"

#include "testimage.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

namespace {

// The entry set checksum of exFAT: rotate right by one and add, over every byte except 2 and 3,
// where the checksum itself is stored.
quint16 entryChecksum(const QByteArray &set)
{
    quint16 sum = 0;
    for (int i = 0; i < set.size(); ++i) {
        if (i == 2 || i == 3)
            continue;
        sum = quint16(((sum & 1) ? 0x8000 : 0) + (sum >> 1) + quint8(set[i]));
    }
    return sum;
}

// The stream extension's name hash: the same rotate-and-add over the upper-cased name, the low
// byte of each UTF-16 unit before the high byte. Upper-casing is Qt's, not the volume's up-case
// table.
quint16 nameHash(const QString &name)
{
    quint16 hash = 0;
    for (const QChar c : name.toUpper()) {
        for (const quint8 byte : {quint8(c.unicode() & 0xff), quint8(c.unicode() >> 8)})
            hash = quint16(((hash & 1) ? 0x8000 : 0) + (hash >> 1) + byte);
    }
    return hash;
}

class Writer
{
public:
    explicit Writer(QByteArray &image)
        : data(image)
    {
        // exFAT boot sector fields: bytes per sector and sectors per cluster as powers of two (so
        // clusterShift is their sum), the cluster heap offset in sectors, the cluster count and
        // the root folder's first cluster.
        sectorShift = quint8(data[108]);
        clusterShift = quint8(data[109]) + sectorShift;
        heapOffset = qint64(qFromLittleEndian<quint32>(data.constData() + 88)) << sectorShift;
        clusterCount = qFromLittleEndian<quint32>(data.constData() + 92);
        const quint32 root = qFromLittleEndian<quint32>(data.constData() + 96);
        rootOffset = clusterOffset(root);
        // Walks the root entries up to the first one of type 0, the end marker; the 0x81 entry is
        // the allocation bitmap and gives its first cluster. The root's cursor ends just past the
        // last entry mkfs wrote.
        for (qint64 at = rootOffset; quint8(data[int(at)]) != 0; at += 32) {
            if (quint8(data[int(at)]) == 0x81)
                bitmapOffset = clusterOffset(qFromLittleEndian<quint32>(data.constData() + at + 20));
            nextEntry[rootOffset] = at + 32;
        }
    }

    // Without a bitmap entry no cluster could be marked, so make gives up.
    bool valid() const { return bitmapOffset > 0; }
    qint64 root() const { return rootOffset; }

    // Writes a file or folder entry set into the folder at dirOffset; its
    // clusters hold content. Returns the offset of its first cluster.
    qint64 add(qint64 dirOffset, const QString &name, const QByteArray &content, bool folder, bool deleted)
    {
        // A folder gets one cluster for its own entries, and a file as many as its content needs:
        // 5000 bytes with 4096-byte clusters take 2. Clusters of deleted items are not marked in
        // the bitmap.
        const qint64 clusterSize = qint64(1) << clusterShift;
        const qint64 length = folder ? clusterSize : content.size();
        const quint32 clusters = quint32((length + clusterSize - 1) / clusterSize);
        const quint32 first = allocate(clusters, !deleted);
        const qint64 offset = clusterOffset(first);
        data.replace(int(offset), content.size(), content);

        // Each name entry holds 15 UTF-16 units. A 20-character name takes 2, so the set has 4
        // entries of 32 bytes and a secondary count of 3.
        const int nameEntries = (name.size() + 14) / 15;
        QByteArray set(32 * (2 + nameEntries), '\0');
        set[0] = char(0x85);
        set[1] = char(1 + nameEntries);
        qToLittleEndian<quint16>(folder ? 0x10 : 0x20, set.data() + 4);
        // 2021-05-06 07:08:10 for all three times.
        const quint32 stamp = (quint32(2021 - 1980) << 25) | (5u << 21) | (6u << 16) | (7u << 11) | (8u << 5) | 5u;
        for (int at : {8, 12, 16})
            qToLittleEndian<quint32>(stamp, set.data() + at);
        // Stream extension entry: byte 35 holds the name length, bytes 40 and 56 the valid and
        // full data length, and byte 52 the first cluster.
        set[32] = char(0xC0);
        set[33] = char(0x03); // allocation possible, no FAT chain
        set[35] = char(name.size());
        qToLittleEndian<quint16>(nameHash(name), set.data() + 36);
        qToLittleEndian<quint64>(quint64(length), set.data() + 40);
        qToLittleEndian<quint32>(first, set.data() + 52);
        qToLittleEndian<quint64>(quint64(length), set.data() + 56);
        for (int i = 0; i < name.size(); ++i) {
            const int entry = 2 + i / 15;
            set[32 * entry] = char(0xC1);
            qToLittleEndian<quint16>(name[i].unicode(), set.data() + 32 * entry + 2 + 2 * (i % 15));
        }
        // The checksum covers the in-use types. A deletion then clears bit 7 of each entry type,
        // so 0x85 becomes 0x05, and leaves the rest of the set as it was.
        qToLittleEndian<quint16>(entryChecksum(set), set.data() + 2);
        if (deleted) {
            for (int entry = 0; entry < set.size() / 32; ++entry)
                set[32 * entry] = char(quint8(set[32 * entry]) & 0x7f);
        }
        // A folder with no cursor yet gets its first entry at its own first byte.
        const qint64 at = nextEntry.value(dirOffset, dirOffset);
        data.replace(int(at), set.size(), set);
        nextEntry[dirOffset] = at + set.size();
        return offset;
    }

private:
    // Cluster numbers start at 2, the first cluster of the heap.
    qint64 clusterOffset(quint32 cluster) const { return heapOffset + (qint64(cluster - 2) << clusterShift); }

    bool used(quint32 cluster) const
    {
        // Bit n of the bitmap stands for cluster n + 2.
        const quint32 bit = cluster - 2;
        return quint8(data[int(bitmapOffset + bit / 8)]) & (1u << (bit % 8));
    }

    // Contiguous free clusters after every one handed out so far.
    quint32 allocate(quint32 count, bool mark)
    {
        // Starts at nextCluster and skips marked clusters. Runs never overlap, unmarked runs given
        // to deleted files included.
        quint32 first = nextCluster;
        while (used(first))
            ++first;
        nextCluster = first + count;
        for (quint32 cluster = first; mark && cluster < first + count; ++cluster) {
            const quint32 bit = cluster - 2;
            data[int(bitmapOffset + bit / 8)] = char(quint8(data[int(bitmapOffset + bit / 8)]) | (1u << (bit % 8)));
        }
        return first;
    }

    QByteArray &data;
    int sectorShift = 9;
    int clusterShift = 12;
    qint64 heapOffset = 0;
    quint32 clusterCount = 0;
    qint64 rootOffset = 0;
    qint64 bitmapOffset = 0;
    quint32 nextCluster = 2;
    QHash<qint64, qint64> nextEntry; // folder offset -> where its next entry goes
};

} // namespace

bool ExfatImage::make(const QString &imagePath, int sizeMiB, const QList<QPair<QString, QByteArray>> &files,
                      const QStringList &deletePaths, QString *error)
{
    QFile::remove(imagePath);
    QFile file(imagePath);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(sizeMiB) * 1024 * 1024)) {
        *error = QStringLiteral("cannot make ") + imagePath;
        return false;
    }
    file.close();
    QString output;
    if (!TestImage::run(QStringLiteral("mkfs.exfat"), {imagePath}, &output)) {
        *error = output;
        return false;
    }
    if (!file.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("cannot open ") + imagePath;
        return false;
    }
    QByteArray data = file.readAll();
    Writer writer(data);
    if (!writer.valid()) {
        *error = QStringLiteral("no allocation bitmap in the root folder");
        return false;
    }
    // Heap offset of each folder's cluster, by folder name, so every file of a folder lands in the
    // same one.
    QHash<QString, qint64> folders;
    for (const auto &entry : files) {
        // section splits at the last slash: DCIM/a.jpg gives folder DCIM and name a.jpg, while
        // a.jpg gives an empty folder, meaning the root.
        const QString folder = entry.first.section(QLatin1Char('/'), 0, -2);
        const QString name = entry.first.section(QLatin1Char('/'), -1);
        qint64 parent = writer.root();
        if (!folder.isEmpty()) {
            if (!folders.contains(folder))
                folders.insert(folder, writer.add(writer.root(), folder, QByteArray(), true, false));
            parent = folders.value(folder);
        }
        writer.add(parent, name, entry.second, false, deletePaths.contains(entry.first));
    }
    // The buffer keeps the file's size, so writing it from the start replaces the whole image.
    file.seek(0);
    return file.write(data) == data.size();
}

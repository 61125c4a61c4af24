/*
 * Checks ChunkBuffer, which gathers appended blocks and hands them to an Output in chunks. The
 * tests check three things: byte content and order survive any block size, small blocks are
 * gathered into capacity-sized writes, and a short write makes the append or flush that caused it
 * fail. Two helpers stand in for the far end. FullDevice logs each write's length and takes only
 * as many bytes as it has room left for. DeviceOutput forwards a chunk to a QIODevice and then
 * inverts every byte of that chunk in place, so any byte read from a chunk after writeOut shows up
 * as wrong.
 */
#include "chunkbuffer.h"

#include "testimage.h"

#include <cerrno>

#include <QBuffer>
#include <QtTest>

// Accepts writes until its room is used up, then comes up short.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : room(room) { open(QIODevice::WriteOnly); }
    QList<qint64> writes;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Each requested length is logged before the room is checked, so a test sees chunk sizes even
    // for writes that come up short. Once room runs out the device returns fewer bytes than asked,
    // and then 0.
    qint64 writeData(const char *, qint64 length) override
    {
        writes << length;
        const qint64 taken = qMin(length, room);
        room -= taken;
        return taken;
    }

private:
    qint64 room;
};

// Hands the chunks to a device, then scrambles them in place as an
// encrypting output does.
class DeviceOutput : public ChunkBuffer::Output
{
public:
    explicit DeviceOutput(QIODevice *device) : device(device) {}
    bool writeOut(char *data, qint64 length) override
    {
        // The write is compared before the scramble. A short device write makes writeOut return
        // false, and that is the only way the buffer learns of it.
        const bool whole = device->write(data, length) == length;
        for (qint64 i = 0; i < length; ++i)
            data[i] = char(~data[i]);
        return whole;
    }

private:
    QIODevice *device;
};

class ChunkBufferTest : public QObject
{
    Q_OBJECT
private slots:
    void keepsContentAndOrder_data();
    void keepsContentAndOrder();
    void gathersSmallBlocks();
    void shortWriteIsReported();
};

void ChunkBufferTest::keepsContentAndOrder_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("total");
    // Sizes around the chunk capacity: 3 MiB + 512 in sectors; 700001 in blocks of 1000, which is
    // 700 whole blocks and then a single byte; 300 KiB blocks against a 256 KiB chunk; one byte;
    // and nothing at all.
    QTest::newRow("sectors") << 512 << 3 * 1024 * 1024 + 512;
    QTest::newRow("odd blocks") << 1000 << 700001;
    QTest::newRow("blocks larger than the buffer") << 300 * 1024 << 1500 * 1024;
    QTest::newRow("one byte") << 1 << 1;
    QTest::newRow("nothing") << 512 << 0;
}

void ChunkBufferTest::keepsContentAndOrder()
{
    QFETCH(int, block);
    QFETCH(int, total);
    const QByteArray content = TestImage::randomBytes(total, 11);
    QByteArray written;
    QBuffer device(&written);
    device.open(QIODevice::WriteOnly);
    DeviceOutput output(&device);
    ChunkBuffer chunks;
    chunks.start(&output);
    // The last block is cut to what is left. With block 1000 and total 700001, the final append
    // passes 1 byte.
    for (int at = 0; at < total; at += block)
        QVERIFY(chunks.append(content.constData() + at, qMin(block, total - at)));
    QVERIFY(chunks.flush());
    QCOMPARE(written.size(), content.size());
    QVERIFY(written == content);
    QCOMPARE(chunks.size(), qint64(total));
    // The caller's blocks are never the ones changed in place.
    QVERIFY(content == TestImage::randomBytes(total, 11));
}

void ChunkBufferTest::gathersSmallBlocks()
{
    // 1 GiB of room, so no write comes up short and only the chunk sizes are under test.
    FullDevice device(1 << 30);
    DeviceOutput output(&device);
    ChunkBuffer chunks;
    chunks.start(&output);
    const QByteArray sector(512, 'x');
    for (int i = 0; i < 1024; ++i) // 512 KiB in sectors
        QVERIFY(chunks.append(sector.constData(), sector.size()));
    // 1024 sectors of 512 bytes fill exactly two chunks, so capacity is 256 KiB. This 100-byte
    // tail stays held until flush writes it as a third, short chunk.
    QVERIFY(chunks.append(sector.constData(), 100));
    QVERIFY(chunks.flush());
    QCOMPARE(device.writes, (QList<qint64>{ChunkBuffer::capacity, ChunkBuffer::capacity, 100}));
}

void ChunkBufferTest::shortWriteIsReported()
{
    // Room for 1000 bytes. The first half-capacity append is expected to succeed. The second one
    // completes a chunk whose write comes up short, so that append returns false.
    FullDevice device(1000);
    DeviceOutput output(&device);
    ChunkBuffer chunks;
    chunks.start(&output);
    const QByteArray block(ChunkBuffer::capacity / 2, 'y');
    QVERIFY(chunks.append(block.constData(), block.size()));
    QVERIFY(!chunks.append(block.constData(), block.size()));

    // Here nothing is written before flush: 13 bytes against room for 10, so flush fails and the
    // short write is reported as EIO.
    FullDevice late(10);
    DeviceOutput lateOutput(&late);
    ChunkBuffer tail;
    tail.start(&lateOutput);
    QVERIFY(tail.append("0123456789abc", 13));
    QVERIFY(!tail.flush());
    QCOMPARE(tail.writeError(), EIO);

    // The next file starts afresh on the same buffer: nothing of the failed one is held.
    QByteArray next;
    QBuffer nextDevice(&next);
    nextDevice.open(QIODevice::WriteOnly);
    DeviceOutput nextOutput(&nextDevice);
    // After start() writeError() is 0 again, so an error belongs to one file only.
    tail.start(&nextOutput);
    QVERIFY(tail.append("xyz", 3));
    QVERIFY(tail.flush());
    QCOMPARE(tail.writeError(), 0);
    QCOMPARE(next, QByteArray("xyz"));
}

QTEST_GUILESS_MAIN(ChunkBufferTest)
#include "chunkbuffertest.moc"

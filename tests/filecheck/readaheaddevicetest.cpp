/*
 * Tests ReadAheadDevice, a read-only view that reads its source in blocks, by comparing it with
 * the source read directly. compareStreams drives a QDataStream on each with the same raw reads
 * and skips, parsed from a short text or drawn at random. After each step it checks the result,
 * the bytes, the stream status, the end test and the position, and the view's bytes must also
 * equal the plain content at its position. ProbeBuffer records the sizes the view asks of its
 * source and can fail from a chosen offset. Further tests pin where the view starts, its size, and
 * when open is refused.
 */
#include "readaheaddevice.h"

#include "filecheckfixture.h"
#include "testimage.h"
#include "vyrcryptofile.h"

#include <QBuffer>
#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {
// One step on a stream: a raw read or a raw skip of n bytes.
struct Step
{
    bool read;
    int n;
};

// "r64*3 s10 r4": reads and skips, "*k" repeating one k times.
QVector<Step> parseSteps(const QString &text)
{
    QVector<Step> steps;
    for (const QString &token : text.split(' ', Qt::SkipEmptyParts)) {
        // Any first letter other than r gives a skip. Without "*" times is 1, and a count that
        // does not parse gives 0 and so no steps.
        const QStringList parts = token.mid(1).split('*');
        const int times = parts.size() > 1 ? parts.at(1).toInt() : 1;
        for (int i = 0; i < times; ++i)
            steps.append({token.at(0) == 'r', parts.at(0).toInt()});
    }
    return steps;
}

// What a stream gave for one step, and where it stood afterwards.
struct Outcome
{
    // What readRawData or skipRawData returned; -1 means the operation failed.
    int result;
    QByteArray bytes;
    int status;
    bool atEnd;
    // Device position minus the origin, so positions from both streams are compared on one scale.
    qint64 position;
};

Outcome apply(QDataStream &stream, const Step &step, qint64 origin)
{
    Outcome outcome {};
    if (step.read) {
        QByteArray bytes(step.n, '\0');
        outcome.result = stream.readRawData(bytes.data(), step.n);
        // Only the bytes the read reported are kept; a -1 result keeps none.
        outcome.bytes = bytes.left(std::max(outcome.result, 0));
    } else {
        outcome.result = stream.skipRawData(step.n);
    }
    outcome.status = int(stream.status());
    outcome.atEnd = stream.atEnd();
    // The direct stream sits on the container, whose content starts after its header, so callers
    // pass headerSize as its origin; the view starts at 0.
    outcome.position = stream.device()->pos() - origin;
    return outcome;
}

// Runs the steps on both streams and reports the first difference; the view's
// stream also has to give back the plain content at the right places.
QString compareStreams(QDataStream &direct, qint64 directOrigin, QDataStream &view, const QVector<Step> &steps,
                       const QByteArray &plain)
{
    if (direct.atEnd() != view.atEnd())
        return QStringLiteral("end test differs before the first step");
    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        // The view's position before the step locates the content that its bytes must match.
        const qint64 before = view.device()->pos();
        const Outcome a = apply(direct, step, directOrigin);
        const Outcome b = apply(view, step, 0);
        const QString where = QStringLiteral("step %1 (%2%3 at %4): ")
                                  .arg(i)
                                  .arg(step.read ? 'r' : 's')
                                  .arg(step.n)
                                  .arg(before);
        if (a.result != b.result)
            return where + QStringLiteral("result %1, view gave %2").arg(a.result).arg(b.result);
        if (a.bytes != b.bytes)
            return where + QStringLiteral("bytes differ");
        // Besides matching the direct stream, the view's bytes must be the plain content at
        // before, so two streams that go wrong in the same way still fail.
        if (step.read && b.result > 0 && b.bytes != plain.mid(int(before), b.result))
            return where + QStringLiteral("bytes are not the content's");
        if (a.status != b.status)
            return where + QStringLiteral("status %1, view %2").arg(a.status).arg(b.status);
        if (a.atEnd != b.atEnd)
            return where + QStringLiteral("end test %1, view %2").arg(a.atEnd).arg(b.atEnd);
        if (a.position != b.position)
            return where + QStringLiteral("position %1, view %2").arg(a.position).arg(b.position);
    }
    // An empty string means every step matched.
    return QString();
}

// Counts the reads that reach it, and can fail every read from one offset on.
class ProbeBuffer : public QBuffer
{
public:
    // A failFrom of -1 turns failing off.
    explicit ProbeBuffer(const QByteArray &data, qint64 failFrom = -1)
        : failFrom(failFrom)
    {
        setData(data);
    }

    // The size of each non-empty request, in order; readsWholeBlocks compares this list with
    // block-sized requests.
    QVector<qint64> requests;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (maxSize > 0)
            requests.append(maxSize);
        if (failFrom >= 0) {
            // From failFrom on every read fails, and a read that would cross it is cut to end
            // there. At 768, asking for 256 with failFrom 1000 gives 232 bytes, and the next read
            // fails.
            if (pos() >= failFrom)
                return -1;
            maxSize = std::min(maxSize, failFrom - pos());
        }
        return QBuffer::readData(data, maxSize);
    }

private:
    qint64 failFrom;
};

class SequentialBuffer : public QBuffer
{
public:
    // Claims to be sequential although its bytes sit in memory, so the view's refusal of
    // sequential sources can be tested.
    bool isSequential() const override { return true; }
};
} // namespace

class ReadAheadDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesContainer_data();
    void matchesContainer();
    void randomWalkMatchesContainer_data();
    void randomWalkMatchesContainer();
    void readsWholeBlocks();
    void failingSource_data();
    void failingSource();
    void startsWhereSourceStands();
    void refusesToOpen_data();
    void refusesToOpen();

private:
    QString storeContainer(const QByteArray &plain);

    QTemporaryDir workDir;
    // Numbers the stored files so that each call gets its own name.
    int counter = 0;
};

void ReadAheadDeviceTest::initTestCase()
{
    QVERIFY(workDir.isValid());
}

QString ReadAheadDeviceTest::storeContainer(const QByteArray &plain)
{
    const QString path = workDir.filePath(QString::number(++counter));
    // An empty path tells the caller that the container could not be written.
    return FileCheckFixture::writeContainer(path, plain) ? path : QString();
}

void ReadAheadDeviceTest::matchesContainer_data()
{
    QTest::addColumn<int>("contentSize");
    QTest::addColumn<qint64>("blockSize");
    // Each row gives the plain content's size, the view's block size (0 for the default), and the
    // steps.
    QTest::addColumn<QString>("steps");

    QTest::newRow("64-byte reads over block boundaries, short at the end") << 1000 << qint64(100) << "r64*17";
    QTest::newRow("reads straddling each boundary") << 300 << qint64(100) << "r99 r2 r98 r2 r99 r1 r1";
    QTest::newRow("skips within and across blocks") << 1000 << qint64(128) << "r4 s10 r64 s200 r64 s1 r4 s500 r64";
    QTest::newRow("skip past the end") << 500 << qint64(128) << "r64 s1000 r4 s5 r1";
    QTest::newRow("skip onto the end") << 256 << qint64(128) << "s256 r4 s0 s1";
    QTest::newRow("read ending on the end") << 256 << qint64(64) << "r64*4 r1";
    QTest::newRow("reads ending on block ends") << 300 << qint64(100) << "r100 r100 r50 r50 r4";
    QTest::newRow("empty content") << 0 << qint64(64) << "r4 s4 r1";
    QTest::newRow("reads larger than a block") << 5000 << qint64(100) << "r3 r1000 s7 r2500 r2000";
    QTest::newRow("zero-length reads and skips") << 200 << qint64(64) << "s0 r0 r10 s0 r0 s190 r0 s0";
    QTest::newRow("one-byte blocks") << 50 << qint64(1) << "r7 s3 r64 s2";
    QTest::newRow("block larger than the content") << 700 << qint64(4096) << "r64*10 s50 r64";
    // 600000 bytes with the default block; the long skips jump over whole blocks between small
    // reads.
    QTest::newRow("default block, skips far ahead")
        << 600000 << qint64(0) << "r64*5 s300000 r64*3 s262144 r64 s40000 r64";
}

void ReadAheadDeviceTest::matchesContainer()
{
    QFETCH(int, contentSize);
    QFETCH(qint64, blockSize);
    QFETCH(QString, steps);
    // The seed follows the size, so each row's content is fixed from run to run.
    const QByteArray plain = TestImage::randomBytes(contentSize, quint32(contentSize) + 1);
    const QString path = storeContainer(plain);
    QVERIFY(!path.isEmpty());

    QByteArray key = VYRCryptoFile::storeKey();
    // Two separate opens of the same file, so the direct stream and the view keep their own
    // positions.
    VYRCryptoFile directFile(path), viewFile(path);
    QCOMPARE(directFile.open(QIODevice::ReadOnly, key), int(VYRCryptoFile::Opened));
    QCOMPARE(viewFile.open(QIODevice::ReadOnly, key), int(VYRCryptoFile::Opened));
    // The key is wiped once both files are open, and the reads that follow do without it.
    VYRCryptoFile::wipeKey(key);
    ReadAheadDevice device(&viewFile, blockSize);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // A block size of 0 selects defaultBlockSize.
    QCOMPARE(device.blockSize(), blockSize > 0 ? blockSize : ReadAheadDevice::defaultBlockSize);
    // The view's size is that of the plain content, without the container's header.
    QCOMPARE(device.size(), qint64(contentSize));

    QDataStream direct(&directFile), view(&device);
    const QString difference =
        compareStreams(direct, VYRCryptoFile::headerSize, view, parseSteps(steps), plain);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void ReadAheadDeviceTest::randomWalkMatchesContainer_data()
{
    QTest::addColumn<qint64>("blockSize");
    // Block sizes of 15, 16 and 17 straddle 16; 1, 64, 4096 and the default (0) complete the set.
    for (const qint64 size : {qint64(1), qint64(15), qint64(16), qint64(17), qint64(64), qint64(4096), qint64(0)})
        QTest::newRow(qPrintable(QStringLiteral("block %1").arg(size))) << size;
}

void ReadAheadDeviceTest::randomWalkMatchesContainer()
{
    QFETCH(qint64, blockSize);
    const QByteArray plain = TestImage::randomBytes(300000, 77);
    const QString path = storeContainer(plain);
    QVERIFY(!path.isEmpty());
    QByteArray key = VYRCryptoFile::storeKey();
    VYRCryptoFile directFile(path), viewFile(path);
    QCOMPARE(directFile.open(QIODevice::ReadOnly, key), int(VYRCryptoFile::Opened));
    QCOMPARE(viewFile.open(QIODevice::ReadOnly, key), int(VYRCryptoFile::Opened));
    VYRCryptoFile::wipeKey(key);
    ReadAheadDevice device(&viewFile, blockSize);
    QVERIFY(device.open(QIODevice::ReadOnly));

    // Mostly small reads as a record walk makes them, some skips, and a few
    // steps more once both are at the end.
    std::mt19937 random(quint32(blockSize) + 5);
    QVector<Step> steps;
    qint64 covered = 0;
    // Steps are drawn until their lengths total 2000 past the 300000 content bytes; since each
    // step moves both streams forward, the walk always reaches the end.
    while (covered < plain.size() + 2000) {
        // pick 0–5 gives a read of 1 to 64 bytes, 6–7 a read of 0 to 2999, and 8–9 a skip of 0 to
        // 4999.
        const unsigned pick = random() % 10;
        const Step step = pick < 6 ? Step {true, int(1 + random() % 64)}
                          : pick < 8 ? Step {true, int(random() % 3000)}
                                     : Step {false, int(random() % 5000)};
        steps.append(step);
        covered += step.n;
    }
    QDataStream direct(&directFile), view(&device);
    const QString difference = compareStreams(direct, VYRCryptoFile::headerSize, view, steps, plain);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(view.atEnd());
}

void ReadAheadDeviceTest::readsWholeBlocks()
{
    const QByteArray plain = TestImage::randomBytes(10000, 3);
    ProbeBuffer source(plain);
    // Unbuffered keeps QIODevice's own buffer out of the way, so requests records exactly what the
    // view asks for.
    QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    ReadAheadDevice device(&source, 1024);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QDataStream stream(&device);
    QByteArray read;
    char chunk[64];
    int got = 0;
    // 10000 bytes in 64-byte reads makes 156 full reads, then one of 16 bytes that ends the loop
    // and is appended after it.
    while ((got = stream.readRawData(chunk, sizeof chunk)) == int(sizeof chunk))
        read.append(chunk, got);
    read.append(chunk, got);
    QCOMPARE(got, 10000 % 64);
    QCOMPARE(read, plain);
    // The short last read sets ReadPastEnd.
    QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
    // Ten blocks, then one read that finds the end; never a small one.
    QCOMPARE(source.requests, QVector<qint64>(11, 1024));
}

void ReadAheadDeviceTest::failingSource_data()
{
    QTest::addColumn<qint64>("failFrom");
    QTest::addColumn<qint64>("blockSize");
    QTest::newRow("fails at the start") << qint64(0) << qint64(256);
    // 1000 falls inside the read that starts at 960 and inside the block that starts at 768.
    QTest::newRow("fails inside a block, inside a read") << qint64(1000) << qint64(256);
    // 1024 ends both a 256-byte block and a 64-byte read.
    QTest::newRow("fails on a block boundary") << qint64(1024) << qint64(256);
    // 640 is ten 64-byte reads, inside the block from 512 to 767.
    QTest::newRow("fails on a read boundary inside a block") << qint64(640) << qint64(256);
}

void ReadAheadDeviceTest::failingSource()
{
    QFETCH(qint64, failFrom);
    QFETCH(qint64, blockSize);
    const QByteArray plain = TestImage::randomBytes(4000, 8);
    // Both sources fail from the same offset, so the direct stream shows where a failure should
    // appear.
    ProbeBuffer directSource(plain, failFrom), viewSource(plain, failFrom);
    QVERIFY(directSource.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QVERIFY(viewSource.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    ReadAheadDevice device(&viewSource, blockSize);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QDataStream direct(&directSource), view(&device);
    // Short reads and errors come out where a direct read has them.
    const QString difference = compareStreams(direct, 0, view, parseSteps("r64*20 r1"), plain);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(view.status(), QDataStream::ReadPastEnd);
}

void ReadAheadDeviceTest::startsWhereSourceStands()
{
    const QByteArray plain = TestImage::randomBytes(1000, 9);
    QBuffer source;
    source.setData(plain);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(source.seek(100));
    // With the source at 100, view position 0 is source byte 100 and the size is 900.
    ReadAheadDevice device(&source, 64);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(device.size(), qint64(900));
    QCOMPARE(device.read(10), plain.mid(100, 10));
    // View position 890 is source byte 990, so asking for 20 bytes gives the last 10.
    QVERIFY(device.seek(890));
    QCOMPARE(device.read(20), plain.mid(990));
    QVERIFY(device.atEnd());

    // Closed, the view gives nothing; opened again, it starts anew where the source stands.
    device.close();
    QCOMPARE(device.size(), qint64(0));
    QVERIFY(device.atEnd());
    QVERIFY(source.seek(500));
    QVERIFY(device.open(QIODevice::ReadOnly));
    // Opened again with the source at 500, the view's size and content start from there.
    QCOMPARE(device.size(), qint64(500));
    QCOMPARE(device.readAll(), plain.mid(500));
}

void ReadAheadDeviceTest::refusesToOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("write mode") << "write";
    QTest::newRow("source closed") << "closed";
    QTest::newRow("source write-only") << "writeonly";
    QTest::newRow("sequential source") << "sequential";
    QTest::newRow("no source") << "none";
    QTest::newRow("already open") << "twice";
}

void ReadAheadDeviceTest::refusesToOpen()
{
    QFETCH(QString, kind);
    // The sequential buffer serves the closed, write-only and sequential kinds; the other kinds
    // use plainSource or no source.
    SequentialBuffer source;
    source.setData(QByteArray("some bytes"));
    if (kind == "writeonly")
        QVERIFY(source.open(QIODevice::WriteOnly));
    else if (kind != "closed")
        QVERIFY(source.open(QIODevice::ReadOnly));
    QBuffer plainSource;
    plainSource.setData(QByteArray("some bytes"));
    QVERIFY(plainSource.open(QIODevice::ReadOnly));

    QIODevice *used = kind == "sequential" || kind == "closed" || kind == "writeonly"
                          ? static_cast<QIODevice *>(&source)
                          : kind == "none" ? nullptr : &plainSource;
    ReadAheadDevice device(used);
    if (kind == "twice") {
        QVERIFY(device.open(QIODevice::ReadOnly));
        // A second open fails but leaves the first one open and readable from the start.
        QVERIFY(!device.open(QIODevice::ReadOnly));
        QVERIFY(device.isOpen());
        QCOMPARE(device.readAll(), QByteArray("some bytes"));
        return;
    }
    // For the write kind, ReadWrite is asked on a readable random-access source, so only the mode
    // is refused.
    QVERIFY(!device.open(kind == "write" ? QIODevice::ReadWrite : QIODevice::ReadOnly));
    QVERIFY(!device.isOpen());
    // A refused open leaves the view closed with size 0.
    QCOMPARE(device.size(), qint64(0));
}

QTEST_GUILESS_MAIN(ReadAheadDeviceTest)
#include "readaheaddevicetest.moc"

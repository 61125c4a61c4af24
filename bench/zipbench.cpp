// ZIP walk and EXIF read: throughput and peak memory.
//   zipbench WORKDIR [UNPACKED_MIB] [RUNS]
// Builds a large archive (deflated text with some stored entries) and a
// small one of the same mix, stores both in working-store containers, then
// times the ZIP walk through the container next to `unzip -t` on the same
// archive, alternating, and prints peak RSS after each stage: the walk's
// memory must not grow with the archive. Last, the EXIF read over a large
// picture with and without an EXIF block.
#include "exifinfo.h"
#include "filecheckfixture.h"
#include "median.h"
#include "testimage.h"
#include "vyrcryptofile.h"
#include "zipvalidator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

long peakRssKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is given in KiB and covers the whole life of this process.
    return usage.ru_maxrss;
}

double mibPerSecond(qint64 bytes, qint64 nanoseconds)
{
    // For example, 512 MiB in 2e9 ns gives 256 MiB/s. Zero or negative time gives 0.
    return nanoseconds > 0 ? (double(bytes) / (1 << 20)) / (double(nanoseconds) / 1e9) : 0;
}

// Returns false if the source or container does not open or a write falls short.
bool storeInContainer(const QString &plainPath, const QString &containerPath)
{
    QFile plain(plainPath);
    if (!plain.open(QIODevice::ReadOnly))
        return false;
    VYRCryptoFile container(containerPath);
    QByteArray key = VYRCryptoFile::storeKey();
    const int opened = container.open(QIODevice::WriteOnly, key);
    // The key copy is wiped as soon as open returns, before its result is checked, so both paths
    // clear it.
    VYRCryptoFile::wipeKey(key);
    if (opened != VYRCryptoFile::Opened)
        return false;
    while (!plain.atEnd()) {
        // Reading in 1 MiB chunks keeps the copy's memory flat, whatever the archive size.
        const QByteArray chunk = plain.read(1 << 20);
        if (container.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// Sums the uncompressed sizes of all entries using Python's zipfile module. Returns -1 if python3
// fails.
qint64 unpackedSize(const QString &zipPath)
{
    QString output;
    if (!TestImage::run("python3", {"-c", "import sys, zipfile; print(sum(i.file_size for i in "
                                          "zipfile.ZipFile(sys.argv[1]).infolist()))",
                                    zipPath},
                        &output))
        return -1;
    // Unparsable output gives 0, which makeArchive treats as failure.
    return output.trimmed().toLongLong();
}

struct Archive
{
    QString plain;
    QString container;
    qint64 size = 0;
    qint64 unpacked = 0;
};

// Builds name.zip in dir, then stores it at dir/store/name. Fails if the script fails, the
// unpacked size is not positive or storing fails.
bool makeArchive(const QString &dir, const QString &name, int mib, Archive *archive)
{
    archive->plain = QDir(dir).filePath(name + ".zip");
    archive->container = QDir(dir).filePath("store/" + name);
    QDir().mkpath(QFileInfo(archive->container).absolutePath());
    QString output;
    if (!TestImage::run("python3", {"-c", FileCheckFixture::largeZipScript(mib), archive->plain}, &output,
                        1800000)) {
        std::fprintf(stderr, "python3: %s\n", qPrintable(output));
        return false;
    }
    archive->size = QFileInfo(archive->plain).size();
    archive->unpacked = unpackedSize(archive->plain);
    return storeInContainer(archive->plain, archive->container) && archive->unpacked > 0;
}

// A minimal little-endian EXIF block: make, model, date, exposure, size, GPS.
QByteArray exifSegment()
{
    // For example, u16(42) gives bytes 2A 00. u32 joins two u16 halves, low half first.
    auto u16 = [](quint16 v) { return QByteArray(1, char(v & 0xff)) + char(v >> 8); };
    auto u32 = [&](quint32 v) { return u16(quint16(v & 0xffff)) + u16(quint16(v >> 16)); };
    auto entry = [&](quint16 tag, quint16 format, quint32 count, const QByteArray &value) {
        return u16(tag) + u16(format) + u32(count) + value;
    };
    // Offsets count from the TIFF header. 8 header bytes, a 2-byte count, 5 entries of 12 bytes
    // and a 4-byte link put the second IFD at 74, the third at 104 and the value data at 134.
    const quint32 exifAt = 8 + 2 + 5 * 12 + 4, gpsAt = exifAt + 2 + 2 * 12 + 4, dataAt = gpsAt + 2 + 2 * 12 + 4;
    QByteArray data;
    // Appends bytes to the data area and returns their offset as the entry value. The first blob
    // sits at 134 and each next one follows directly.
    auto blob = [&](const QByteArray &bytes) {
        const quint32 at = dataAt + quint32(data.size());
        data += bytes;
        return u32(at);
    };
    // "II" marks little-endian, 42 is the TIFF magic and 8 is the first IFD's offset; that IFD
    // holds 5 entries.
    QByteArray tiff = QByteArray("II") + u16(42) + u32(8) + u16(5);
    tiff += entry(0x010F, 2, 9, blob(QByteArray("BenchCam\0", 9)));
    tiff += entry(0x0110, 2, 10, blob(QByteArray("Model 100\0", 10)));
    tiff += entry(0x0132, 2, 20, blob(QByteArray("2024:01:02 03:04:05\0", 20)));
    // These two entries point at the other IFDs, and u32(0) ends the first IFD's chain.
    tiff += entry(0x8769, 4, 1, u32(exifAt)) + entry(0x8825, 4, 1, u32(gpsAt)) + u32(0);
    tiff += u16(2) + entry(0x829A, 5, 1, blob(u32(1) + u32(125))) + entry(0xA002, 4, 1, u32(4000)) + u32(0);
    tiff += u16(2) + entry(1, 2, 2, QByteArray("N\0\0\0", 4))
            + entry(2, 5, 3, blob(u32(52) + u32(1) + u32(22) + u32(1) + u32(12) + u32(1))) + u32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff + data;
    // The JPEG segment length counts its own two bytes but not the FF E1 marker, hence + 2. It is
    // written big-endian.
    const int length = payload.size() + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xff) + payload;
}

void benchExif(int runs)
{
    const QByteArray picture = TestImage::makeJpeg(4000, 3000, 92);
    // The segment goes right after the JPEG's two-byte start marker.
    const QByteArray withExif = picture.left(2) + exifSegment() + picture.mid(2);
    // 64 MiB the reader has to scan to its end: no FF E1 pair anywhere.
    QByteArray large = TestImage::randomBytes(64 << 20, 5);
    // Turning every E1 byte into E0 means no FF E1 pair can occur, so the reader finds no segment
    // before the end.
    for (int i = 0; i < large.size(); ++i)
        if (large.at(i) == '\xE1')
            large[i] = '\xE0';
    large.replace(0, 2, "\xFF\xD8");
    large.replace(large.size() - 2, 2, "\xFF\xD9");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int expected;
        int loops;
    };
    // Loop counts shrink as the work per read grows: 20000 × runs, 20 × runs, then runs. expected
    // is the code each case's parseFrom must return.
    const Case cases[] = {{"photo with EXIF block", withExif, 0, 20000 * runs},
                          {"photo without EXIF, scanned to its end", picture, 1983, 20 * runs},
                          {"64 MiB without EXIF, scanned to its end", large, 1983, runs}};
    // All pictures are built already, so the after figure shows only what the reads add.
    const long before = peakRssKiB();
    for (const Case &c : cases) {
        ExifInfo info;
        const auto *bytes = reinterpret_cast<const unsigned char *>(c.bytes.constData());
        const unsigned length = unsigned(c.bytes.size());
        // An untimed first read checks the result code. A mismatch is printed, but the case is
        // still timed.
        const int code = info.parseFrom(bytes, length);
        if (code != c.expected)
            std::printf("  !! %s gave %d, expected %d\n", c.name, code, c.expected);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < c.loops; ++i)
            info.parseFrom(bytes, length);
        const qint64 ns = timer.nsecsElapsed();
        std::printf("  EXIF read, %-40s %5.1f MiB: %10.2f us per read", c.name, double(c.bytes.size()) / (1 << 20),
                    double(ns) / c.loops / 1000);
        // Only cases with a nonzero code, the ones read to their end, get a scan rate.
        if (code != 0)
            std::printf(", %.1f MiB/s scanned", mibPerSecond(qint64(c.bytes.size()) * c.loops, ns));
        std::printf("\n");
    }
    std::printf("  peak RSS with all pictures in memory: %ld KiB before the reads, %ld KiB after\n", before,
                peakRssKiB());
}
} // namespace

// Peak RSS of a fresh process that stores the archive in a container and walks it.
long walkPeakInChild(const Archive &archive, int *verdict)
{
    QString output;
    // Runs this same binary in --walk mode, so the peak belongs to a process that did nothing
    // else. The .child suffix keeps its container apart from the parent's.
    TestImage::run(QCoreApplication::applicationFilePath(), {"--walk", archive.plain, archive.container + ".child"},
                   &output, 1800000);
    // The child prints "verdict peak". Any other output gives -1 for both.
    const QStringList fields = output.split(' ', Qt::SkipEmptyParts);
    if (fields.size() != 2) {
        *verdict = -1;
        return -1;
    }
    *verdict = fields.at(0).toInt();
    return fields.at(1).toLong();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Child mode of walkPeakInChild: store, validate, remove the container, then print the verdict
    // and peak RSS.
    if (argc == 4 && QByteArray(argv[1]) == "--walk") {
        // The key is per process: store the archive under this process's key first.
        const QString container = QString::fromLocal8Bit(argv[3]);
        const int verdict = storeInContainer(QString::fromLocal8Bit(argv[2]), container)
                                ? ZipValidator::instance()->validate(container)
                                : -1;
        QFile::remove(container);
        std::printf("%d %ld\n", verdict, peakRssKiB());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WORKDIR [UNPACKED_MIB] [RUNS]\n", argv[0]);
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    // Unpacked size is at least 16 MiB and defaults to 400. The small archive gets a sixteenth, at
    // least 8 MiB, so 400 gives 25.
    const int mib = argc > 2 ? std::max(16, atoi(argv[2])) : 400;
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
    QDir().mkpath(work);

    Archive small, large;
    if (!makeArchive(work, "small", std::max(8, mib / 16), &small) || !makeArchive(work, "large", mib, &large)) {
        std::fprintf(stderr, "could not build the archives\n");
        return 1;
    }
    std::printf("archives: small %.1f MiB (%.1f MiB unpacked), large %.1f MiB (%.1f MiB unpacked)\n",
                double(small.size) / (1 << 20), double(small.unpacked) / (1 << 20), double(large.size) / (1 << 20),
                double(large.unpacked) / (1 << 20));
    int smallVerdict = -1, largeVerdict = -1;
    // Separate processes make the two peaks directly comparable; a large peak well above the small
    // one shows memory growing with the archive.
    const long smallPeak = walkPeakInChild(small, &smallVerdict);
    const long largePeak = walkPeakInChild(large, &largeVerdict);
    std::printf("peak RSS of a process that stores and walks: small archive %ld KiB (verdict %d), "
                "large archive %ld KiB (verdict %d)\n",
                smallPeak, smallVerdict, largePeak, largeVerdict);

    QElapsedTimer timer;

    std::vector<double> walkRates, unzipRates;
    int verdict = -1;
    for (int run = 0; run < runs; ++run) {
        timer.restart();
        verdict = ZipValidator::instance()->validate(large.container);
        walkRates.push_back(mibPerSecond(large.unpacked, timer.nsecsElapsed()));

        QString output;
        timer.restart();
        // Times the unzip -t test of the same archive. Its rate also counts unpacked bytes, like
        // the walk.
        const bool tested = TestImage::run("unzip", {"-tqq", large.plain}, &output, 1800000);
        const qint64 ns = timer.nsecsElapsed();
        if (!tested)
            std::fprintf(stderr, "unzip -t failed: %s\n", qPrintable(output));
        unzipRates.push_back(mibPerSecond(large.unpacked, ns));
    }
    const double walk = median(walkRates), unzip = median(unzipRates);
    // Archive bytes per unpacked byte. Multiplying a rate by this ratio converts it to archive
    // MiB/s, so 100 MiB/s at 0.3 becomes 30.
    const double ratio = double(large.size) / double(large.unpacked);
    std::printf("median of %d alternating runs, MiB/s of unpacked data (of archive bytes):\n", runs);
    std::printf("  ZIP walk through container %8.1f (%7.1f)\n", walk, walk * ratio);
    std::printf("  unzip -t on plain archive  %8.1f (%7.1f)\n", unzip, unzip * ratio);
    std::printf("  walk / unzip -t            %8.2f\n", unzip > 0 ? walk / unzip : 0);

    benchExif(runs);
    // Success needs verdict 0 from both child walks and from the last timed walk.
    return smallVerdict == 0 && largeVerdict == 0 && verdict == 0 ? 0 : 1;
}

/*
 * Tests ExifInfo parsing against hand-built EXIF blocks and against files tagged by exiftool.
 * BlockBuilder lays out a TIFF block in either byte order: a main directory, optional EXIF and GPS
 * directories, and a data area for long values. wrapJpeg puts that block into a minimal JPEG APP1
 * segment. The edge-case rows pair input bytes with an expected return code and a map of field
 * names to values. field() resolves each name to a record member, and sameValue() compares it
 * tolerantly. The exiftool test writes a real JPEG, has exiftool set and then report tags as JSON,
 * and checks that the parser agrees.
 */
#include "exifinfo.h"

#include "testimage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// One directory entry for a hand-built block. Values longer than 4 bytes
// go to the data area and the entry gets their offset; offset forces a
// raw data field (for entries pointing wherever a case needs).
struct Tag
{
    // Written as-is; the helpers use 2 for text, 3 for 16-bit, 4 for 32-bit, 5 for unsigned and 10
    // for signed rational pairs.
    quint16 tag;
    quint16 format;
    // Number of values, not bytes, except for text where each byte is one value.
    quint32 count;
    QByteArray value;
    // When set, data is written verbatim into the entry's 4-byte field and value is ignored, so an
    // entry can point anywhere.
    bool rawData = false;
    quint32 data = 0;
};

// Produces integers in the chosen byte order plus ready-made entries, so every row can be built
// for both II and MM.
class BlockBuilder
{
public:
    explicit BlockBuilder(bool little) : little(little) {}

    QByteArray u16(quint16 v) const
    {
        QByteArray b(2, 0);
        // For 0x1234 this gives bytes 34 12 when little and 12 34 otherwise.
        b[little ? 0 : 1] = char(v & 0xff);
        b[little ? 1 : 0] = char(v >> 8);
        return b;
    }
    QByteArray u32(quint32 v) const
    {
        QByteArray b(4, 0);
        // Byte i counts from the least significant end; 0x01020304 becomes 04 03 02 01 little and
        // 01 02 03 04 big.
        for (int i = 0; i < 4; ++i)
            b[little ? i : 3 - i] = char((v >> (8 * i)) & 0xff);
        return b;
    }
    QByteArray rational(quint32 numerator, quint32 denominator) const
    {
        // Eight bytes, so a rational value never fits in the entry and always goes to the data
        // area.
        return u32(numerator) + u32(denominator);
    }

    // The count is the byte length as given; no terminating zero is added.
    Tag text(quint16 tag, const QByteArray &bytes) const { return Tag{tag, 2, quint32(bytes.size()), bytes}; }
    Tag shortTag(quint16 tag, quint16 v) const { return Tag{tag, 3, 1, u16(v)}; }
    Tag longTag(quint16 tag, quint32 v) const { return Tag{tag, 4, 1, u32(v)}; }
    Tag rationalTag(quint16 tag, quint32 n, quint32 d) const { return Tag{tag, 5, 1, rational(n, d)}; }
    Tag raw(quint16 tag, quint16 format, quint32 count, quint32 data) const
    {
        return Tag{tag, format, count, QByteArray(), true, data};
    }
    // A two-byte text of the letter and a zero, which fits inside the entry.
    Tag byteRef(quint16 tag, char c) const { return Tag{tag, 2, 2, QByteArray(1, c) + QByteArray(1, '\0')}; }
    Tag dms(quint16 tag, quint32 d, quint32 m, quint32 s, quint32 count = 3) const
    {
        // Always writes three values; a smaller count lets a row declare fewer than are stored.
        return Tag{tag, 5, count, rational(d, 1) + rational(m, 1) + rational(s, 1)};
    }

    // "Exif\0\0", the TIFF header, the main directory, then the EXIF and
    // GPS directories when given, then the data area.
    QByteArray block(QVector<Tag> main, const QVector<Tag> &exif = {}, const QVector<Tag> &gps = {},
                     int gpsCountOverride = -1, quint32 exifPointerOverride = 0) const
    {
        // 2 bytes of count, 12 per entry and 4 for the next-directory offset; seven entries take
        // 90 bytes.
        auto dirSize = [](int n) { return 2 + 12 * n + 4; };
        // Pointer entries are appended before sizes are computed so the main directory's size
        // counts them. The override adds an EXIF pointer even with no EXIF directory.
        if (!exif.isEmpty() || exifPointerOverride)
            main.append(raw(0x8769, 4, 1, 0));
        if (!gps.isEmpty())
            main.append(raw(0x8825, 4, 1, 0));
        // Offsets count from the TIFF header, not from the Exif prefix; the main directory follows
        // the 8-byte header.
        const quint32 mainAt = 8;
        const quint32 exifAt = mainAt + dirSize(main.size());
        const quint32 gpsAt = exifAt + (exif.isEmpty() ? 0 : dirSize(exif.size()));
        // For the full block: 7 main entries plus 2 pointers give 118 bytes, so EXIF is at 126.
        // Nine EXIF entries put GPS at 244, and seven GPS entries put the data area at 334.
        quint32 dataAt = gpsAt + (gps.isEmpty() ? 0 : dirSize(gps.size()));
        for (Tag &t : main) {
            // Only pointers still at 0 are filled in, so a pointer a caller set itself is left
            // alone.
            if (t.tag == 0x8769 && t.rawData && t.data == 0)
                t.data = exifPointerOverride ? exifPointerOverride : exifAt;
            if (t.tag == 0x8825 && t.rawData && t.data == 0)
                t.data = gpsAt;
        }
        QByteArray data;
        auto directory = [&](const QVector<Tag> &tags, int countOverride) {
            // A count override writes a count that differs from the number of entries that follow.
            QByteArray out = u16(quint16(countOverride >= 0 ? countOverride : tags.size()));
            for (const Tag &t : tags) {
                out += u16(t.tag) + u16(t.format) + u32(t.count);
                if (t.rawData) {
                    out += u32(t.data);
                } else if (t.value.size() <= 4) {
                    // Values of up to four bytes sit in the entry, padded with zeros on the right.
                    out += t.value + QByteArray(4 - t.value.size(), '\0');
                } else {
                    // The offset is where this value lands: the data area start plus what earlier
                    // entries already put there.
                    out += u32(dataAt + quint32(data.size()));
                    data += t.value;
                }
            }
            // A zero next-directory offset ends the chain.
            return out + u32(0);
        };
        // Data offsets depend on the order the directories are laid out in.
        QByteArray tiff = (little ? QByteArray("II") : QByteArray("MM")) + u16(42) + u32(mainAt);
        tiff += directory(main, -1);
        if (!exif.isEmpty())
            tiff += directory(exif, -1);
        if (!gps.isEmpty())
            tiff += directory(gps, gpsCountOverride);
        // The six-byte prefix comes first but is not counted in any offset above.
        return QByteArray("Exif\0\0", 6) + tiff + data;
    }

    bool little;
};

QByteArray wrapJpeg(const QByteArray &payload, int lengthOverride = -1)
{
    // The JPEG length counts its own two bytes, so a 100-byte payload is written as 0x00 0x66.
    const int length = lengthOverride >= 0 ? lengthOverride : payload.size() + 2;
    // JPEG start-of-image followed by an APP1 marker; the end-of-image marker closes the output.
    QByteArray out("\xFF\xD8\xFF\xE1", 4);
    out += char((length >> 8) & 0xff);
    out += char(length & 0xff);
    return out + payload + QByteArray("\xFF\xD9", 2);
}

int parse(ExifInfo &info, const QByteArray &bytes)
{
    return info.parseFrom(reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size()));
}

// The record's fields by name, for expectations written as data rows.
QVariant field(const ExifInfo &e, const QString &name)
{
    // Rebuilt on each call; the lambdas capture e by reference and run before it returns.
    const QHash<QString, std::function<QVariant()>> fields{
        {"byteOrder", [&] { return int(e.byteOrder); }},
        {"make", [&] { return e.make; }},
        {"model", [&] { return e.model; }},
        {"software", [&] { return e.software; }},
        {"dateTime", [&] { return e.dateTime; }},
        {"imageDescription", [&] { return e.imageDescription; }},
        {"rightsNotice", [&] { return e.rightsNotice; }},
        {"orientation", [&] { return int(e.orientation); }},
        {"bitsPerSample", [&] { return int(e.bitsPerSample); }},
        {"exposureTime", [&] { return e.exposureTime; }},
        {"fNumber", [&] { return e.fNumber; }},
        {"isoSpeedRatings", [&] { return int(e.isoSpeedRatings); }},
        {"dateTimeOriginal", [&] { return e.dateTimeOriginal; }},
        {"flashFired", [&] { return int(e.flashFired); }},
        {"flashReturnedLight", [&] { return int(e.flashReturnedLight); }},
        {"flashMode", [&] { return int(e.flashMode); }},
        {"imageWidth", [&] { return uint(e.imageWidth); }},
        {"imageHeight", [&] { return uint(e.imageHeight); }},
        {"lens.focalLengthMin", [&] { return e.lens.focalLengthMin; }},
        {"lens.focalLengthMax", [&] { return e.lens.focalLengthMax; }},
        {"lens.fStopMin", [&] { return e.lens.fStopMin; }},
        {"lens.fStopMax", [&] { return e.lens.fStopMax; }},
        {"lens.model", [&] { return e.lens.model; }},
        {"latitude", [&] { return e.gps.latitude; }},
        {"longitude", [&] { return e.gps.longitude; }},
        {"altitude", [&] { return e.gps.altitude; }},
        {"altitudeRef", [&] { return int(e.gps.altitudeRef); }},
        {"dop", [&] { return e.gps.dop; }},
        {"latitude.degrees", [&] { return e.gps.latitudeParts.degrees; }},
        {"latitude.direction", [&] { return QString(QChar(e.gps.latitudeParts.direction)); }},
        {"longitude.direction", [&] { return QString(QChar(e.gps.longitudeParts.direction)); }},
    };
    // An unknown name yields a marker text that cannot equal any expectation, so a misspelt key
    // fails with its name shown.
    if (!fields.contains(name))
        return QVariant(QStringLiteral("<no field %1>").arg(name));
    return fields.value(name)();
}

bool sameValue(const QVariant &actual, const QVariant &expected)
{
    // Rationals give rounding; 1/250 or 28/10 are compared within 1e-9 rather than exactly.
    if (expected.userType() == QMetaType::Double)
        return std::fabs(actual.toDouble() - expected.toDouble()) < 1e-9;
    // Text fields are byte arrays, so a string expectation is compared through its Latin-1 bytes.
    if (expected.userType() == QMetaType::QString && actual.userType() == QMetaType::QByteArray)
        return actual.toByteArray() == expected.toString().toLatin1();
    // Everything else, including byte-array expectations with embedded zeros, uses plain QVariant
    // equality.
    return actual == expected;
}

} // namespace

class ExifInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void clearedState();
    void edgeCases_data();
    void edgeCases();
    void segmentParseKeepsRecord();
    void againstExiftool_data();
    void againstExiftool();
};

// A new record and a cleared one must both have empty texts, zero numbers and '?' as both GPS
// directions.
void ExifInfoTest::clearedState()
{
    const ExifInfo info;
    QVERIFY(info.make.isEmpty() && info.model.isEmpty() && info.lens.make.isEmpty());
    QCOMPARE(int(info.byteOrder), 0);
    QCOMPARE(info.orientation, quint16(0));
    QCOMPARE(info.gps.latitude, 0.0);
    QCOMPARE(int(info.gps.altitudeRef), 0);
    QCOMPARE(info.gps.latitudeParts.direction, '?');
    QCOMPARE(info.gps.longitudeParts.direction, '?');

    ExifInfo filled;
    filled.make = "x";
    filled.imageWidth = 7;
    filled.gps.latitudeParts.direction = 'N';
    filled.lens.focalLengthMax = 3;
    filled.clear();
    QVERIFY(filled.make.isEmpty());
    // clear() must reach the nested gps and lens parts as well as the top-level fields.
    QCOMPARE(filled.imageWidth, 0u);
    QCOMPARE(filled.gps.latitudeParts.direction, '?');
    QCOMPARE(filled.lens.focalLengthMax, 0.0);
}

void ExifInfoTest::edgeCases_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariantMap>("expected");

    // Each row is made twice, its name prefixed with the byte order.
    for (const bool little : {true, false}) {
        const BlockBuilder b(little);
        const QString order = little ? QStringLiteral("II ") : QStringLiteral("MM ");
        // Returns a pointer so each row below can be streamed into with *row(...).
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(order + QLatin1String(name))); };
        // Thirteen characters plus the stored zero make 14 bytes, so the model goes to the data
        // area; the expectation has no zero.
        const QByteArray model13("Camera 123456");
        const QVector<Tag> fullMain{b.text(0x010F, "Maker"), b.text(0x0110, model13 + '\0'),
                                    b.shortTag(0x0112, 6), b.text(0x0131, "Soft 1.0"),
                                    b.text(0x0132, "2021:03:04 05:06:07"), b.shortTag(0x0102, 8),
                                    b.text(0x8298, "(c) someone")};
        const QVector<Tag> fullExif{b.rationalTag(0x829A, 1, 250), b.rationalTag(0x829D, 28, 10),
                                    b.shortTag(0x8827, 400), b.text(0x9003, "2020:01:02 03:04:05"),
                                    b.shortTag(0x9209, 0x19), b.shortTag(0xA002, 4000),
                                    b.longTag(0xA003, 3000),
                                    Tag{0xA432, 5, 4, b.rational(24, 1) + b.rational(70, 1) + b.rational(28, 10)
                                                          + b.rational(4, 1)},
                                    b.text(0xA434, "Zoom 24-70")};
        const QVector<Tag> fullGps{b.byteRef(1, 'N'), b.dms(2, 52, 22, 12), b.byteRef(3, 'E'),
                                   b.dms(4, 4, 54, 0), b.byteRef(5, 0), Tag{6, 5, 1, b.rational(125, 10)},
                                   Tag{11, 5, 1, b.rational(3, 2)}};
        const QByteArray full = wrapJpeg(b.block(fullMain, fullExif, fullGps));

        *row("full block") << full << 0
                           << QVariantMap{{"byteOrder", little ? 1 : 0}, {"make", "Maker"}, {"model", model13},
                                          {"orientation", 6}, {"software", "Soft 1.0"},
                                          {"dateTime", "2021:03:04 05:06:07"}, {"bitsPerSample", 8},
                                          {"rightsNotice", "(c) someone"}, {"exposureTime", 1.0 / 250},
                                          {"fNumber", 2.8}, {"isoSpeedRatings", 400},
                                          {"dateTimeOriginal", "2020:01:02 03:04:05"}, {"flashFired", 1},
                                          {"flashReturnedLight", 0}, {"flashMode", 3}, {"imageWidth", 4000u},
                                          {"imageHeight", 3000u}, {"lens.focalLengthMin", 24.0},
                                          {"lens.focalLengthMax", 70.0}, {"lens.fStopMin", 2.8},
                                          {"lens.fStopMax", 4.0}, {"lens.model", "Zoom 24-70"},
                                          {"latitude", 52.37}, {"longitude", 4.9}, {"altitude", 12.5},
                                          {"dop", 1.5}, {"latitude.direction", "N"}};

        // Zero and FF bytes after the end marker still parse with code 0.
        QByteArray padded = full + QByteArray(5, '\0') + QByteArray("\xFF\x00\xFF", 3);
        *row("zero and FF bytes after the end marker") << padded << 0 << QVariantMap{{"make", "Maker"}};
        QByteArray badTrailer = full;
        // Rows expecting 1982 also expect make to stay "keep", so the record is left as it was.
        badTrailer[badTrailer.size() - 1] = '\x12';
        *row("last byte not D9") << badTrailer << 1982 << QVariantMap{{"make", "keep"}};
        QByteArray loneD9 = full;
        // The FF before the final D9 becomes 'A', then two zero bytes are appended.
        loneD9[loneD9.size() - 2] = 'A';
        *row("D9 without FF before it") << loneD9 + QByteArray(2, '\0') << 1982 << QVariantMap{{"make", "keep"}};

        // Rows with 1983 and higher expect make to be emptied, unlike 1982.
        const QByteArray noExifHeader = wrapJpeg(QByteArray("http://ns.example/\0", 19) + QByteArray(20, 'x'));
        *row("APP1 payload not Exif") << noExifHeader << 1983 << QVariantMap{{"make", ""}};
        QByteArray im = b.block({b.text(0x010F, "Maker")});
        // Bytes 6 and 7 of the block are the TIFF order mark, here set to neither II nor MM.
        im[6] = 'I';
        im[7] = 'M';
        *row("byte-order mark IM") << wrapJpeg(im) << 1984 << QVariantMap{{"make", ""}, {"byteOrder", 0}};
        *row("APP1 length below 16") << wrapJpeg(b.block(fullMain), 15) << 1985 << QVariantMap{{"make", ""}};
        *row("APP1 length past the end") << wrapJpeg(b.block(fullMain), 4000) << 1985 << QVariantMap{};
        QByteArray not42 = b.block(fullMain);
        // Block offset 8 is TIFF offset 2, the 42 field; byteOrder is still expected to be set.
        not42.replace(8, 2, b.u16(43));
        *row("TIFF number not 42") << wrapJpeg(not42) << 1985 << QVariantMap{{"byteOrder", little ? 1 : 0}};
        QByteArray mainPastEnd = b.block(fullMain);
        // Block offset 10 is TIFF offset 4, the main directory offset.
        mainPastEnd.replace(10, 4, b.u32(5000));
        *row("main directory past the end") << wrapJpeg(mainPastEnd) << 1985 << QVariantMap{};
        QByteArray mainCountPastEnd = b.block(fullMain);
        // Block offset 14 is TIFF offset 8, the main directory's entry count.
        mainCountPastEnd.replace(14, 2, b.u16(500));
        *row("main directory count past the end") << wrapJpeg(mainCountPastEnd) << 1985 << QVariantMap{};

        *row("text keeps inner and extra trailing zeros")
            << wrapJpeg(b.block({b.text(0x010F, QByteArray("ab\0c\0\0", 6))})) << 0
            << QVariantMap{{"make", QByteArray("ab\0c\0", 5)}};
        *row("3-byte text inside the entry")
            << wrapJpeg(b.block({b.text(0x010F, "ABC"), b.text(0x0110, QByteArray("XY\0", 3))})) << 0
            << QVariantMap{{"make", "ABC"}, {"model", "XY"}};
        *row("empty text") << wrapJpeg(b.block({b.text(0x0131, QByteArray())})) << 0
                           << QVariantMap{{"software", ""}};
        *row("later entry overwrites earlier")
            << wrapJpeg(b.block({b.text(0x0110, "first one"), b.text(0x0110, "second one")})) << 0
            << QVariantMap{{"model", "second one"}};
        *row("orientation as 32-bit ignored") << wrapJpeg(b.block({b.longTag(0x0112, 6)})) << 0
                                              << QVariantMap{{"orientation", 0}};
        *row("orientation with no values ignored") << wrapJpeg(b.block({Tag{0x0112, 3, 0, QByteArray()}})) << 0
                                                   << QVariantMap{{"orientation", 0}};
        *row("pixel dimensions 16-bit")
            << wrapJpeg(b.block({b.text(0x010F, "M")}, {b.shortTag(0xA002, 640), b.shortTag(0xA003, 480)})) << 0
            << QVariantMap{{"imageWidth", 640u}, {"imageHeight", 480u}};
        *row("pixel dimensions 32-bit")
            << wrapJpeg(b.block({b.text(0x010F, "M")}, {b.longTag(0xA002, 70000), b.longTag(0xA003, 480)})) << 0
            << QVariantMap{{"imageWidth", 70000u}, {"imageHeight", 480u}};
        *row("main-directory width alone") << wrapJpeg(b.block({b.longTag(0x0100, 640), b.shortTag(0x0101, 480)}))
                                           << 0 << QVariantMap{{"imageWidth", 0u}, {"imageHeight", 0u}};
        *row("pixel dimension in main directory ignored") << wrapJpeg(b.block({b.shortTag(0xA002, 640)})) << 0
                                                          << QVariantMap{{"imageWidth", 0u}};

        // A main directory with one make entry plus a GPS directory, with no EXIF directory.
        auto gpsOnly = [&](const QVector<Tag> &gps) { return wrapJpeg(b.block({b.text(0x010F, "M")}, {}, gps)); };
        *row("latitude S, reference first") << gpsOnly({b.byteRef(1, 'S'), b.dms(2, 52, 22, 12)}) << 0
                                            << QVariantMap{{"latitude", -52.37}, {"latitude.direction", "S"}};
        *row("latitude S, reference after") << gpsOnly({b.dms(2, 52, 22, 12), b.byteRef(1, 'S')}) << 0
                                            << QVariantMap{{"latitude", -52.37}};
        *row("latitude N, reference after") << gpsOnly({b.dms(2, 52, 22, 12), b.byteRef(1, 'N')}) << 0
                                            << QVariantMap{{"latitude", 52.37}};
        *row("longitude W both orders")
            << gpsOnly({b.byteRef(3, 'W'), b.dms(4, 4, 54, 0), b.dms(2, 1, 30, 0), b.byteRef(1, 'S')}) << 0
            << QVariantMap{{"longitude", -4.9}, {"latitude", -1.5}, {"longitude.direction", "W"}};
        *row("latitude S twice flips back") << gpsOnly({b.dms(2, 52, 22, 12), b.byteRef(1, 'S'), b.byteRef(1, 'S')})
                                            << 0 << QVariantMap{{"latitude", 52.37}};
        *row("latitude as signed rationals") << gpsOnly({Tag{2, 10, 3, b.rational(10, 1) + b.rational(30, 1)
                                                                         + b.rational(0, 1)}})
                                             << 0 << QVariantMap{{"latitude", 10.5}};
        *row("latitude with a count of 2 ignored") << gpsOnly({b.byteRef(1, 'N'), b.dms(2, 52, 22, 12, 2)}) << 0
                                                   << QVariantMap{{"latitude", 0.0}, {"latitude.degrees", 0.0}};
        *row("latitude as 32-bit ignored") << gpsOnly({Tag{2, 4, 3, b.u32(1) + b.u32(2) + b.u32(3)}}) << 0
                                           << QVariantMap{{"latitude", 0.0}};
        *row("latitude values past the end") << gpsOnly({b.raw(2, 5, 3, 0xFFFFFFF0)}) << 0
                                             << QVariantMap{{"latitude", 0.0}};
        *row("zero reference byte") << gpsOnly({Tag{1, 2, 2, QByteArray(2, '\0')}, b.dms(2, 1, 0, 0)}) << 0
                                    << QVariantMap{{"latitude.direction", "?"}, {"latitude", 1.0}};
        *row("below sea level, reference first")
            << gpsOnly({Tag{5, 1, 1, QByteArray(1, '\1')}, Tag{6, 5, 1, b.rational(30, 1)}}) << 0
            << QVariantMap{{"altitude", -30.0}, {"altitudeRef", 1}};
        *row("below sea level, reference after")
            << gpsOnly({Tag{6, 5, 1, b.rational(30, 1)}, Tag{5, 1, 1, QByteArray(1, '\1')}}) << 0
            << QVariantMap{{"altitude", -30.0}};
        *row("denominator 0")
            << wrapJpeg(b.block({b.text(0x010F, "M")}, {b.rationalTag(0x829A, 5, 0), b.rationalTag(0x829D, 4, 1)},
                                {Tag{6, 5, 1, b.rational(7, 0)}}))
            << 0 << QVariantMap{{"exposureTime", 0.0}, {"fNumber", 4.0}, {"altitude", 0.0}};
        *row("unusable format")
            << wrapJpeg(b.block({Tag{0x010F, 6, 4, QByteArray("abcd")}, b.text(0x0110, "ok")})) << 0
            << QVariantMap{{"make", ""}, {"model", "ok"}};
        *row("text offset past the end") << wrapJpeg(b.block({b.raw(0x010F, 2, 40, 0xFFFFFFF0)})) << 0
                                         << QVariantMap{{"make", ""}};
        *row("huge count")
            << wrapJpeg(b.block({b.raw(0x0110, 5, 0xFFFFFFFF, 8), b.raw(0x010F, 3, 0x80000000, 8)})) << 0
            << QVariantMap{{"model", ""}};
        *row("EXIF pointer past the end, GPS sound")
            << wrapJpeg(b.block({b.text(0x010F, "M")}, {}, {b.byteRef(1, 'S'), b.dms(2, 52, 22, 12)}, -1, 90000))
            << 0 << QVariantMap{{"latitude", -52.37}, {"make", "M"}};
        *row("GPS count past the end")
            << wrapJpeg(b.block(fullMain, fullExif, fullGps, 0x4000)) << 1985
            << QVariantMap{{"make", "Maker"}, {"exposureTime", 1.0 / 250}, {"imageWidth", 4000u},
                           {"latitude", 0.0}};
        *row("EXIF count past the end")
            << wrapJpeg(b.block(fullMain, fullExif, {}).replace(8 + 2 + 12 * 8 + 4 + 6, 2, b.u16(0x4000))) << 1985
            << QVariantMap{{"make", "Maker"}, {"exposureTime", 0.0}};
    }

    // These rows do not depend on byte order, so they are added once.
    QTest::newRow("3 bytes") << QByteArray("\xFF\xD8\xFF", 3) << 1982 << QVariantMap{{"make", "keep"}};
    QTest::newRow("empty") << QByteArray() << 1982 << QVariantMap{{"make", "keep"}};
    QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12) << 1982
                                   << QVariantMap{{"make", "keep"}};
    // Start marker, an APP0 segment of length 4, then the end marker, with no APP1.
    QTest::newRow("no APP1") << QByteArray("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xD9", 10) << 1983
                             << QVariantMap{{"make", ""}, {"latitude.direction", "?"}};
    QTest::newRow("shrinks to start marker") << QByteArray("\xFF\xD8\xFF\xFF\x00", 5) << 1983
                                             << QVariantMap{{"make", ""}};
}

void ExifInfoTest::edgeCases()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QVariantMap, expected);

    // The preset make and direction let rows tell a record left as it was (1982) from a cleared
    // one.
    ExifInfo info;
    info.make = "keep";
    info.gps.latitudeParts.direction = 'X';
    QCOMPARE(parse(info, bytes), code);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant actual = field(info, it.key());
        if (!sameValue(actual, it.value()))
            QFAIL(qPrintable(QStringLiteral("%1: got %2, expected %3")
                                 .arg(it.key(), actual.toString(), it.value().toString())));
    }
    if (code == 1982)
        QCOMPARE(info.gps.latitudeParts.direction, 'X'); // untouched
}

// parseFromExifSegment takes the block from its Exif prefix on, with no JPEG wrapper.
void ExifInfoTest::segmentParseKeepsRecord()
{
    const BlockBuilder b(true);
    const QByteArray block = b.block({b.text(0x010F, "Maker")});
    ExifInfo info;
    info.model = "kept";
    QCOMPARE(info.parseFromExifSegment(reinterpret_cast<const unsigned char *>(block.constData()),
                                       unsigned(block.size())),
             0);
    QCOMPARE(info.make, QByteArray("Maker"));
    // This entry point does not clear the record: a field absent from the block keeps its earlier
    // value.
    QCOMPARE(info.model, QByteArray("kept"));
    QCOMPARE(info.parseFromExifSegment(nullptr, 0), 1983);
    // Thirteen bytes hold the prefix and only 7 bytes of the TIFF header.
    QCOMPARE(info.parseFromExifSegment(reinterpret_cast<const unsigned char *>(block.constData()), 13), 1985);
}

void ExifInfoTest::againstExiftool_data()
{
    QTest::addColumn<QString>("byteOrder");
    QTest::addColumn<QStringList>("tags");

    const QStringList common{
        "-Make=Example Optics", "-Model=EX-1 Mark II", "-ModifyDate=2023:07:08 09:10:11",
        "-DateTimeOriginal=2023:07:08 09:10:12", "-CreateDate=2023:07:08 09:10:13", "-ExposureTime=1/320",
        "-FNumber=5.6", "-FocalLength=35", "-LensMake=Example Lens Works", "-LensModel=EX 24-105mm F4",
        "-LensInfo=24 105 4 4"};
    for (const QString &order : {QStringLiteral("II"), QStringLiteral("MM")}) {
        // The '#' suffix makes exiftool take orientation and altitude reference as numbers;
        // reference 1 is below sea level.
        QTest::newRow(qPrintable(order + " north-east, above sea level"))
            << order
            << common + QStringList{"-Orientation#=6", "-ExifImageWidth=320", "-ExifImageHeight=200",
                                    "-GPSLatitude=52.37", "-GPSLatitudeRef=N", "-GPSLongitude=4.895",
                                    "-GPSLongitudeRef=E", "-GPSAltitude=12.5", "-GPSAltitudeRef#=0"};
        QTest::newRow(qPrintable(order + " south-west, below sea level"))
            << order
            << common + QStringList{"-Orientation#=3", "-ExifImageWidth=4000", "-ExifImageHeight=3000",
                                    "-GPSLatitude=33.8688", "-GPSLatitudeRef=S", "-GPSLongitude=70.6693",
                                    "-GPSLongitudeRef=W", "-GPSAltitude=27.25", "-GPSAltitudeRef#=1"};
    }
}

void ExifInfoTest::againstExiftool()
{
    QFETCH(QString, byteOrder);
    QFETCH(QStringList, tags);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("photo.jpg");
    QVERIFY(TestImage::writeFile(path, TestImage::makeJpeg(320, 200)));
    QString output;
    // The image written for this row is rewritten in place with the byte order and tags of the
    // row.
    QVERIFY2(TestImage::run("exiftool", QStringList{"-q", "-overwrite_original", "-ExifByteOrder=" + byteOrder}
                                            + tags + QStringList{path},
                            &output),
             qPrintable(output));

    const QStringList wanted{"-ExifByteOrder", "-Make", "-Model", "-ModifyDate", "-DateTimeOriginal",
                             "-CreateDate", "-Orientation", "-ExifImageWidth", "-ExifImageHeight",
                             "-ExposureTime", "-FNumber", "-FocalLength", "-LensMake", "-LensModel",
                             "-LensInfo", "-Composite:GPSLatitude", "-Composite:GPSLongitude",
                             "-Composite:GPSAltitude"};
    // -n gives numeric values and -j one JSON array with an object per file.
    QVERIFY2(TestImage::run("exiftool", QStringList{"-n", "-j"} + wanted + QStringList{path}, &output),
             qPrintable(output));
    const QJsonObject tool = QJsonDocument::fromJson(output.toUtf8()).array().at(0).toObject();
    for (const QString &tag : wanted) {
        // "-Make" has no colon, so mid(0) keeps it and removing '-' leaves "Make";
        // "-Composite:GPSLatitude" yields "GPSLatitude".
        const QString key = tag.mid(tag.indexOf(':') + 1).remove('-');
        QVERIFY2(tool.contains(key), qPrintable(key + " missing in " + output));
    }
    QCOMPARE(tool.value("ExifByteOrder").toString(), byteOrder);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ExifInfo info;
    QCOMPARE(parse(info, bytes), 0);

    QCOMPARE(int(info.byteOrder), byteOrder == "II" ? 1 : 0);
    QCOMPARE(QString::fromLatin1(info.make), tool.value("Make").toString());
    QCOMPARE(QString::fromLatin1(info.model), tool.value("Model").toString());
    QCOMPARE(QString::fromLatin1(info.dateTime), tool.value("ModifyDate").toString());
    QCOMPARE(QString::fromLatin1(info.dateTimeOriginal), tool.value("DateTimeOriginal").toString());
    QCOMPARE(QString::fromLatin1(info.dateTimeDigitized), tool.value("CreateDate").toString());
    QCOMPARE(int(info.orientation), tool.value("Orientation").toInt());
    QCOMPARE(double(info.imageWidth), tool.value("ExifImageWidth").toDouble());
    QCOMPARE(double(info.imageHeight), tool.value("ExifImageHeight").toDouble());
    QVERIFY(qAbs(info.exposureTime - tool.value("ExposureTime").toDouble()) < 1e-9);
    QVERIFY(qAbs(info.fNumber - tool.value("FNumber").toDouble()) < 1e-9);
    QVERIFY(qAbs(info.focalLength - tool.value("FocalLength").toDouble()) < 1e-9);
    QCOMPARE(QString::fromLatin1(info.lens.make), tool.value("LensMake").toString());
    QCOMPARE(QString::fromLatin1(info.lens.model), tool.value("LensModel").toString());
    // With -n, LensInfo comes back as four numbers separated by spaces: focal min, focal max,
    // f-stop min, f-stop max.
    const QStringList lensInfo = tool.value("LensInfo").toString().split(' ');
    QCOMPARE(lensInfo.size(), 4);
    QCOMPARE(info.lens.focalLengthMin, lensInfo.at(0).toDouble());
    QCOMPARE(info.lens.focalLengthMax, lensInfo.at(1).toDouble());
    QCOMPARE(info.lens.fStopMin, lensInfo.at(2).toDouble());
    QCOMPARE(info.lens.fStopMax, lensInfo.at(3).toDouble());
    // exiftool prints positions rounded; stored rationals give more digits.
    QVERIFY2(qAbs(info.gps.latitude - tool.value("GPSLatitude").toDouble()) < 1e-6,
             qPrintable(QString::number(info.gps.latitude, 'f', 10)));
    QVERIFY2(qAbs(info.gps.longitude - tool.value("GPSLongitude").toDouble()) < 1e-6,
             qPrintable(QString::number(info.gps.longitude, 'f', 10)));
    QVERIFY2(qAbs(info.gps.altitude - tool.value("GPSAltitude").toDouble()) < 1e-6,
             qPrintable(QString::number(info.gps.altitude, 'f', 10)));
    // Guards against the tolerance checks passing on the zeros a cleared record holds.
    QVERIFY(info.gps.latitude != 0 && info.gps.longitude != 0 && info.gps.altitude != 0);

    // A copy carries the texts and both sub-records.
    const ExifInfo copy = info;
    // Clearing the original must leave the copy's values as they were.
    info.clear();
    QCOMPARE(QString::fromLatin1(copy.lens.model), tool.value("LensModel").toString());
    QVERIFY(qAbs(copy.gps.latitude - tool.value("GPSLatitude").toDouble()) < 1e-6);
    // The south-west row expects 'S' and the north-east row 'N'.
    QCOMPARE(copy.gps.latitudeParts.direction, tool.value("GPSLatitude").toDouble() < 0 ? 'S' : 'N');
}

QTEST_GUILESS_MAIN(ExifInfoTest)
#include "exifinfotest.moc"

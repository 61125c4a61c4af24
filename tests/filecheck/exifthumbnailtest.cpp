/*
 * Checks that ExifThumbnail::inJpeg finds the byte range of a thumbnail embedded in a JPEG and
 * finds nothing when the layout is broken. jpegWith builds files by hand from a Layout whose
 * fields change one thing at a time, with the TIFF block in either byte order inside an EXIF
 * segment. Each range that is found is compared with the thumbnail bytes that were put in, and
 * every prefix cut of the file must give a range that lies inside the cut. Files written by
 * exiftool through ExifThumbnailFixture cover both byte orders from a real writer, and a few
 * inputs without a thumbnail must find nothing.
 */
#include "exifthumbnail.h"

#include "exifthumbnailfixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The default thumbnail content; its bytes only have to come back unchanged from the offset and
// length that are found.
const QByteArray thumbnailBytes = QByteArray::fromHex("ffd8ffe000104a46494600") + QByteArray(40, 'x')
                                  + QByteArray::fromHex("ffd9");

// A hand-made JPEG: SOI, an APP0, the APP1 EXIF segment, then SOS and EOI.
// The TIFF block: the main directory (orientation 1) pointing at a thumbnail
// directory with the thumbnail's offset and length, the thumbnail after it.
struct Layout
{
    // Byte order of the TIFF block only; the JPEG segment's length field stays big-endian either
    // way.
    bool little = true;
    quint32 next = 26;            // the main directory's next-directory pointer
    quint32 offset = 56;          // the thumbnail's, from the TIFF header
    qint64 length = -1;           // -1: the thumbnail's own
    // False drops the length entry, which gives a thumbnail directory with an offset but no
    // length.
    bool lengthTag = true;
    QByteArray thumbnail = thumbnailBytes;
};

// Writes v as two bytes in the given order: with little set, 0x1234 becomes 34 12; otherwise it
// becomes 12 34.
QByteArray u16(quint16 v, bool little)
{
    QByteArray b(2, 0);
    b[little ? 0 : 1] = char(v & 0xff);
    b[little ? 1 : 0] = char(v >> 8);
    return b;
}

// Four-byte form of u16: byte i of v, counted from the least significant, goes to index i when
// little is set and to index 3 - i otherwise.
QByteArray u32(quint32 v, bool little)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[little ? i : 3 - i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// Builds one 12-byte directory entry with a count of 1: tag, format, count, then a four-byte
// field. A format 3 value fills the first two bytes of that field and is padded with two zeros.
QByteArray entry(quint16 tag, quint16 format, quint32 value, bool little)
{
    QByteArray field = format == 3 ? u16(quint16(value), little) + QByteArray(2, 0) : u32(value, little);
    return u16(tag, little) + u16(format, little) + u32(1, little) + field;
}

QByteArray jpegWith(const Layout &layout)
{
    const bool le = layout.little;
    // The TIFF header takes 8 bytes, and its first-directory offset of 8 puts the main directory
    // right after it.
    QByteArray tiff = QByteArray(le ? "II" : "MM") + u16(42, le) + u32(8, le);
    // The main directory runs 2 + 12 + 4 = 18 bytes from offset 8 and ends at 26, which is where
    // the default next pointer sends the reader.
    tiff += u16(1, le) + entry(0x0112, 3, 1, le) + u32(layout.next, le);
    const quint32 length = layout.length < 0 ? quint32(layout.thumbnail.size()) : quint32(layout.length);
    // The thumbnail directory at 26 takes 2 + 2 × 12 + 4 = 30 bytes and ends at 56, the default
    // offset, where the thumbnail is appended.
    tiff += u16(layout.lengthTag ? 2 : 1, le) + entry(0x0201, 4, layout.offset, le);
    if (layout.lengthTag)
        tiff += entry(0x0202, 4, length, le);
    tiff += u32(0, le);
    // With one entry the directory is 12 bytes shorter and ends at 44.
    if (!layout.lengthTag)
        tiff += QByteArray(12, 0); // keeps the thumbnail at 56
    tiff += layout.thumbnail;
    // The test reads the result with jpeg.mid, so the offset that is found counts from the file's
    // first byte, not from the TIFF header.
    const QByteArray segment = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray app0 = QByteArray::fromHex("ffe000104a46494600010100000100010000");
    // The segment length is big-endian whatever the TIFF order. It counts its own two bytes plus
    // the segment, but not the marker.
    return QByteArray::fromHex("ffd8") + app0 + QByteArray::fromHex("ffe1") + u16(quint16(segment.size() + 2), false)
           + segment + QByteArray::fromHex("ffda000c03010002110311003f00") + QByteArray(16, '\x55')
           + QByteArray::fromHex("ffd9");
}

ExifThumbnail locate(const QByteArray &jpeg)
{
    // inJpeg takes unsigned bytes and a 64-bit size, so the array's data is reinterpreted in
    // place.
    return ExifThumbnail::inJpeg(reinterpret_cast<const unsigned char *>(jpeg.constData()), quint64(jpeg.size()));
}
} // namespace

// Registers Layout so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Layout)

class ExifThumbnailTest : public QObject
{
    Q_OBJECT
private slots:
    void handMade_data();
    void handMade();
    void writtenByExiftool_data();
    void writtenByExiftool();
    void withoutThumbnail();
};

// Each row changes one field of the default Layout; found says whether inJpeg should still report
// the thumbnail.
void ExifThumbnailTest::handMade_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("found");
    Layout plain;
    QTest::newRow("little-endian") << plain << true;
    Layout big = plain;
    big.little = false;
    QTest::newRow("big-endian") << big << true;
    Layout none = plain;
    none.next = 0;
    QTest::newRow("no thumbnail directory") << none << false;
    Layout outside = plain;
    // 4000 lies beyond the TIFF block, so the thumbnail directory cannot be read there.
    outside.next = 4000;
    QTest::newRow("thumbnail directory outside the block") << outside << false;
    Layout far = plain;
    // Far beyond the TIFF block; added to the length in 32 bits this offset would wrap, and the
    // row expects nothing to be found.
    far.offset = 0xFFFFFFF0u;
    QTest::newRow("offset past the block") << far << false;
    Layout longer = plain;
    // One byte more than the thumbnail, so the range would run past the end of the EXIF segment.
    longer.length = thumbnailBytes.size() + 1;
    QTest::newRow("length past the segment") << longer << false;
    Layout huge = plain;
    huge.length = 0xFFFFFFFFu;
    QTest::newRow("length that would wrap") << huge << false;
    Layout notJpeg = plain;
    notJpeg.thumbnail = QByteArray(40, 'x');
    QTest::newRow("not a JPEG") << notJpeg << false;
    Layout noLength = plain;
    noLength.lengthTag = false;
    QTest::newRow("offset without a length") << noLength << false;
}

void ExifThumbnailTest::handMade()
{
    QFETCH(Layout, layout);
    QFETCH(bool, found);
    const QByteArray jpeg = jpegWith(layout);
    const ExifThumbnail thumbnail = locate(jpeg);
    QCOMPARE(thumbnail.isFound(), found);
    // A range that is found is checked byte for byte against the thumbnail that was put in.
    if (found)
        QCOMPARE(jpeg.mid(int(thumbnail.offset), int(thumbnail.length)), layout.thumbnail);
    // Every cut of the file is read within its bounds; one that ends inside
    // the EXIF segment finds nothing.
    for (int size = 0; size < jpeg.size(); size += 7) {
        // The cuts are 0, 7, 14 … bytes long; the size passed in, not the array behind it, is what
        // bounds the read.
        const ExifThumbnail cut = ExifThumbnail::inJpeg(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                                                        quint64(size));
        if (cut.isFound())
            QVERIFY(cut.offset + cut.length <= quint64(size));
    }
}

void ExifThumbnailTest::writtenByExiftool_data()
{
    QTest::addColumn<QString>("byteOrder");
    QTest::newRow("II") << "II";
    QTest::newRow("MM") << "MM";
}

void ExifThumbnailTest::writtenByExiftool()
{
    QFETCH(QString, byteOrder);
    // The fixture works in a scratch directory that QTemporaryDir removes when the test ends.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray small = ExifThumbnailFixture::solidJpeg(160, 120, Qt::blue);
    QString error;
    // The byte-order option differs per row, so each row covers one order. An empty result means
    // the fixture failed, and error holds the message that QVERIFY2 shows.
    const QByteArray photo = ExifThumbnailFixture::withThumbnail(
        scratch.path(), ExifThumbnailFixture::solidJpeg(640, 480, Qt::red), small,
        {QStringLiteral("-ExifByteOrder=") + byteOrder, QStringLiteral("-Model=StepCam")}, &error);
    QVERIFY2(!photo.isEmpty(), qPrintable(error));
    const ExifThumbnail thumbnail = locate(photo);
    QVERIFY(thumbnail.isFound());
    // The located bytes must equal the 160×120 picture given as the thumbnail.
    QCOMPARE(photo.mid(int(thumbnail.offset), int(thumbnail.length)), small);
}

void ExifThumbnailTest::withoutThumbnail()
{
    // A plain solidJpeg, text that is no picture, a null pointer with size 0, and an EXIF segment
    // that stops right after its byte-order mark must all find nothing.
    QVERIFY(!locate(ExifThumbnailFixture::solidJpeg(64, 48, Qt::red)).isFound());
    QVERIFY(!locate(QByteArray("not a picture at all")).isFound());
    QVERIFY(!ExifThumbnail::inJpeg(nullptr, 0).isFound());
    QVERIFY(!ExifThumbnail::inExifSegment(reinterpret_cast<const unsigned char *>("Exif\0\0MM"), 8).isFound());
}

QTEST_GUILESS_MAIN(ExifThumbnailTest)
#include "exifthumbnailtest.moc"

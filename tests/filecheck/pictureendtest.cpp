/*
 * Tests PictureEnd::complete, which says whether a device holds a picture all the way to its
 * format's end. Pictures are encoded with Qt's writers and some are cut at chosen points;
 * complete() asks QImageReader for the format name before each check. The JPEG carries a whole
 * small JPEG in a segment, so an end marker met early must not count. positionKept checks that the
 * device's position survives the check.
 */
#include "pictureend.h"

#include "testimage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

namespace {
// A gradient rather than a flat fill keeps the encoded data from being tiny. The writer's result
// is unchecked, so a failed write returns an empty array, which cutPictures rejects.
QByteArray encoded(const char *format, int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A JPEG whose APP1 segment holds a whole small JPEG, end marker included,
// as an EXIF thumbnail does.
QByteArray jpegWithThumbnail()
{
    const QByteArray main = encoded("jpeg", 320, 200);
    const QByteArray inner = encoded("jpeg", 16, 16);
    QByteArray segment("\xff\xe1", 2);
    // The big-endian length counts its own 2 bytes, the six-byte Exif prefix and the inner JPEG,
    // so the inner picture must stay under 65528 bytes.
    const int length = inner.size() + 2 + 6;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append("Exif\0\0", 6).append(inner);
    // The segment goes right after the main picture's first two bytes and before its data, so the
    // first end marker in the file is the thumbnail's.
    return main.left(2) + segment + main.mid(2);
}

bool complete(QByteArray content)
{
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    // QImageReader names the format from the content, and the buffer is put back at 0 before the
    // check.
    const QByteArray format = QImageReader(&buffer).format();
    buffer.seek(0);
    return PictureEnd::complete(&buffer, format);
}
} // namespace

class PictureEndTest : public QObject
{
    Q_OBJECT
private slots:
    void cutPictures_data();
    void cutPictures();
    void positionKept();
};

void PictureEndTest::cutPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("complete");
    const QByteArray jpeg = jpegWithThumbnail();
    const QByteArray png = encoded("png");
    const QByteArray gif = TestImage::makeGif(2);
    const QByteArray bmp = encoded("bmp");
    const QByteArray webp = encoded("webp");
    QVERIFY(!QImage::fromData(gif).isNull());
    QTest::newRow("jpeg") << jpeg << true;
    QTest::newRow("jpeg with bytes after its end") << jpeg + QByteArray(100, '\0') << true;
    QTest::newRow("jpeg without its end marker") << jpeg.left(jpeg.size() - 2) << false;
    QTest::newRow("jpeg cut in the scan") << jpeg.left(jpeg.size() * 3 / 4) << false;
    // The thumbnail's end marker inside the APP1 segment does not count.
    QTest::newRow("jpeg cut after its thumbnail") << jpeg.left(jpeg.indexOf("\xff\xd9") + 2) << false;
    QTest::newRow("progressive jpeg") << [] {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(image);
        return bytes;
    }() << true;
    QTest::newRow("png") << png << true;
    // An IEND chunk has no data, so dropping the last 12 bytes (length, type and CRC) removes
    // exactly that chunk.
    QTest::newRow("png without IEND") << png.left(png.size() - 12) << false;
    QTest::newRow("png cut in its data") << png.left(png.size() / 2) << false;
    QTest::newRow("gif of two frames") << gif << true;
    QTest::newRow("gif without its trailer") << gif.left(gif.size() - 1) << false;
    QTest::newRow("gif cut after its first frame") << gif.left(gif.indexOf("\x21\xf9", 20)) << false;
    QTest::newRow("bmp") << bmp << true;
    // 64 * 3 = 192 bytes: one row of the 64-pixel-wide picture at three bytes per pixel.
    QTest::newRow("bmp missing its last row") << bmp.left(bmp.size() - 64 * 3) << false;
    QTest::newRow("webp") << webp << true;
    QTest::newRow("webp cut") << webp.left(webp.size() - 10) << false;
    // TIFF is expected to count as complete; the row's name says no end walk is made for it.
    QTest::newRow("tiff: no walk") << encoded("tiff") << true;
}

void PictureEndTest::cutPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, complete);
    QVERIFY(!content.isEmpty());
    QCOMPARE(::complete(content), complete);
}

void PictureEndTest::positionKept()
{
    QByteArray content = encoded("png");
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(5);
    // complete returns true with the device standing at 5 rather than at the start, and it leaves
    // the device at 5.
    QVERIFY(PictureEnd::complete(&buffer, "png"));
    QCOMPARE(buffer.pos(), qint64(5));
}

QTEST_GUILESS_MAIN(PictureEndTest)
#include "pictureendtest.moc"

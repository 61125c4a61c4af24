/*
 * Checks CompactThumbnail, which holds a thumbnail in fewer bytes than the image and decodes it to
 * a QPixmap when asked. The picture's size is kept and its look stays within a per-channel
 * tolerance. The decoded pixmap is shared through QPixmapCache and decoded again after the cache
 * is cleared. Copies share both the bytes and the decoded pixmap. The holder works as a QVariant
 * that converts to QPixmap. A holder made from a pixmap gives back that very pixmap, and a holder
 * that is null or moved from reports isNull.
 */
#include "compactthumbnail.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStandardItem>
#include <QtTest>

#include <utility>

namespace {
// Smooth colours with an edge, as a photo's thumbnail has.
QImage photoLike(int w, int h, bool alpha)
{
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 255 / w, y * 255 / h, x < w / 2 ? 40 : 200, alpha ? (x * 7) % 256 : 255));
    return image;
}

// The mean difference per channel, as painted.
double difference(const QImage &made, const QImage &expected)
{
    // Both images are premultiplied, so colour under zero alpha becomes 0 in both and counts as
    // equal, as it would look when painted.
    const QImage a = made.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                + qAbs(qAlpha(p) - qAlpha(q));
        }
    // The sum covers four channels per pixel, so dividing by 4 × pixels gives the mean error out
    // of 255. For example, 2.0 means an average of 2 levels per channel.
    return sum / (4.0 * a.width() * a.height());
}
} // namespace

class CompactThumbnailTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsPicture_data();
    void keepsPicture();
    void photoIsSmall();
    void itemDataPaints();
    void iconHeldAsItIs();
    void nullAndMoved();
};

void CompactThumbnailTest::keepsPicture_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<double>("tolerance"); // mean difference per channel
    // exact asks for a lossless copy, hence tolerance 0. The transparent row is also held to 0
    // without asking for it. The single pixel is allowed the widest error.
    QTest::newRow("photo") << photoLike(109, 82, false) << false << 2.0;
    QTest::newRow("exact photo") << photoLike(145, 61, false) << true << 0.0;
    QTest::newRow("transparent") << photoLike(40, 82, true) << false << 0.0;
    QTest::newRow("one pixel") << photoLike(1, 1, false) << false << 4.0;
}

void CompactThumbnailTest::keepsPicture()
{
    QFETCH(QImage, image);
    QFETCH(bool, exact);
    QFETCH(double, tolerance);
    const CompactThumbnail thumbnail = CompactThumbnail::fromImage(image, exact);
    QVERIFY(!thumbnail.isNull());
    QCOMPARE(thumbnail.size(), image.size());
    QCOMPARE(thumbnail.width(), image.width());
    QCOMPARE(thumbnail.height(), image.height());

    const QPixmap shown = thumbnail.pixmap();
    QCOMPARE(shown.size(), image.size());
    const double mean = difference(shown.toImage(), image);
    QVERIFY2(mean <= tolerance, qPrintable(QString::number(mean)));
    // Once decoded it is the same pixmap until the cache lets it go.
    QCOMPARE(thumbnail.pixmap().cacheKey(), shown.cacheKey());
    // Once the cache is cleared the pixmap has to be decoded again from the held bytes, and it
    // must match the first decode pixel for pixel.
    QPixmapCache::clear();
    QCOMPARE(thumbnail.pixmap().toImage(), shown.toImage());
    QCOMPARE(thumbnail.toImage(), shown.toImage());
}

void CompactThumbnailTest::photoIsSmall()
{
    const QImage image = photoLike(109, 82, false);
    const CompactThumbnail thumbnail = CompactThumbnail::fromImage(image);
    // 109 × 82 pixels at 4 bytes is 35,752 bytes, so the held form must stay under 8,938 bytes.
    QVERIFY2(thumbnail.byteCount() * 4 < image.sizeInBytes(), qPrintable(QString::number(thumbnail.byteCount())));
    // Copies share the bytes, and the decoded picture.
    const CompactThumbnail copy = thumbnail;
    QCOMPARE(copy.byteCount(), thumbnail.byteCount());
    QCOMPARE(copy.pixmap().cacheKey(), thumbnail.pixmap().cacheKey());
}

void CompactThumbnailTest::itemDataPaints()
{
    const QImage image = photoLike(109, 82, false);
    const CompactThumbnail thumbnail = CompactThumbnail::fromImage(image);
    QStandardItem item;
    // Stored as a CompactThumbnail in a QVariant. Read back as a QPixmap it must give the cached
    // decode, and read back as its own type it keeps its bytes.
    item.setData(thumbnail, Qt::UserRole);
    const QPixmap read = item.data(Qt::UserRole).value<QPixmap>();
    QCOMPARE(read.cacheKey(), thumbnail.pixmap().cacheKey());
    QCOMPARE(item.data(Qt::UserRole).value<CompactThumbnail>().byteCount(), thumbnail.byteCount());

    // Drawn, it shows the picture.
    QImage canvas(109, 82, QImage::Format_RGB32);
    // Black background: a pixmap that painted nothing would leave black, and the difference check
    // would fail.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, read);
    painter.end();
    QVERIFY(difference(canvas, image) <= 2.0);
}

void CompactThumbnailTest::iconHeldAsItIs()
{
    QPixmap icon(32, 16);
    icon.fill(Qt::transparent);
    // Built from a pixmap rather than an image: the same pixmap, with the same cacheKey, comes
    // back directly and through a QVariant.
    const CompactThumbnail thumbnail(icon);
    QCOMPARE(thumbnail.size(), QSize(32, 16));
    QCOMPARE(thumbnail.pixmap().cacheKey(), icon.cacheKey());
    QStandardItem item;
    item.setData(thumbnail, Qt::UserRole);
    QCOMPARE(item.data(Qt::UserRole).value<QPixmap>().cacheKey(), icon.cacheKey());
}

void CompactThumbnailTest::nullAndMoved()
{
    // A null image gives a null holder. Its size is empty and its pixmap, also read through a
    // QVariant, is null.
    const CompactThumbnail none = CompactThumbnail::fromImage(QImage());
    QVERIFY(none.isNull());
    QVERIFY(none.size().isEmpty());
    QVERIFY(none.pixmap().isNull());
    QVERIFY(QVariant(none).value<QPixmap>().isNull());
    QVERIFY(CompactThumbnail().isNull());

    CompactThumbnail photo = CompactThumbnail::fromImage(photoLike(20, 10, false));
    // Both the move constructor and move assignment leave the source null.
    CompactThumbnail moved(std::move(photo));
    QVERIFY(photo.isNull());
    QCOMPARE(moved.size(), QSize(20, 10));
    CompactThumbnail assigned;
    assigned = std::move(moved);
    QVERIFY(moved.isNull());
    QCOMPARE(assigned.pixmap().size(), QSize(20, 10));
}

QTEST_MAIN(CompactThumbnailTest)
#include "compactthumbnailtest.moc"

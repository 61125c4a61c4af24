/*
 * Checks that TurnedThumbnail::make gives the same pixmap as TurnedThumbnail::plain, in size,
 * format, pixels and device pixel ratio, for a range of source sizes, boxes and formats. Each
 * source is a noise pattern, so a pixel taken from the wrong place changes the result. The
 * expected sizes show that the picture is given a quarter turn, which swaps width and height, and
 * is then scaled. In every row the scaled height fills the box height and the width is rounded
 * down.
 */
#include "turnedthumbnail.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

namespace {
// Every pixel different from its neighbours, so that a wrong sample shows.
QImage pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The fixed seed and xorshift steps give the same pattern on every run.
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // For RGB32 the top byte is forced to 0xff, so every pixel is opaque. Other formats
            // keep a random alpha.
            line[x] = format == QImage::Format_RGB32 ? (state | 0xff000000u) : state;
        }
    }
    // The pattern is built as ARGB32 and then converted, so premultiplied sources have their
    // colours scaled by alpha.
    return image.convertToFormat(format);
}
} // namespace

class TurnedThumbnailTest : public QObject
{
    Q_OBJECT
private slots:
    void sameAsTurnThenFit_data();
    void sameAsTurnThenFit();
};

void TurnedThumbnailTest::sameAsTurnThenFit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("box");
    // The format is held as an int in the data table and cast back to QImage::Format in the test.
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("thumbnail");
    const QSize box(145, 82);
    const int rgb = QImage::Format_RGB32;
    // Worked example: 4000x3000 turns to 3000x4000, and 3000 × 82/4000 is 61.5. The expected width
    // of 61 shows the width is rounded down.
    QTest::newRow("12 megapixels") << QSize(4000, 3000) << box << rgb << QSize(61, 82);
    QTest::newRow("portrait source") << QSize(3000, 4000) << box << rgb << QSize(109, 82);
    QTest::newRow("odd sizes") << QSize(1283, 977) << box << rgb << QSize(62, 82);
    // This row repeats the previous one, so a second call with the same size must give the same
    // result.
    QTest::newRow("a second picture of a known size") << QSize(1283, 977) << box << rgb << QSize(62, 82);
    QTest::newRow("another box") << QSize(1283, 977) << QSize(300, 300) << rgb << QSize(228, 300);
    // 150 × 82/8000 is about 1.5, so the thumbnail is one pixel wide.
    QTest::newRow("thin panorama") << QSize(8000, 150) << box << rgb << QSize(1, 82);
    QTest::newRow("pixel numbers do not fit") << QSize(4200, 4100) << box << rgb << QSize(80, 82);
    // A small source is enlarged: 40x50 after turning gives 40 × 82/50 = 65.6, which becomes 65.
    QTest::newRow("small picture") << QSize(50, 40) << box << rgb << QSize(65, 82);
    QTest::newRow("with alpha") << QSize(1500, 1000) << box << int(QImage::Format_ARGB32_Premultiplied)
                                << QSize(54, 82);
}

void TurnedThumbnailTest::sameAsTurnThenFit()
{
    QFETCH(QSize, size);
    QFETCH(QSize, box);
    QFETCH(int, format);
    QFETCH(QSize, thumbnail);
    const QPixmap picture = QPixmap::fromImage(pattern(size.width(), size.height(), QImage::Format(format)));
    const QPixmap made = TurnedThumbnail::make(picture, box);
    const QPixmap plain = TurnedThumbnail::plain(picture, box);
    QCOMPARE(made.size(), thumbnail);
    QCOMPARE(made.toImage().format(), plain.toImage().format());
    QCOMPARE(made.toImage(), plain.toImage());
    QCOMPARE(made.devicePixelRatio(), plain.devicePixelRatio());
}

QTEST_MAIN(TurnedThumbnailTest)
#include "turnedthumbnailtest.moc"

/*
 * Checks StoredPhoto, which opens a stored container copy of a picture, decodes it, reads its EXIF
 * block, turns the picture by the EXIF orientation and fits it into a box. It can also judge
 * whether the file is whole, and it can pass an early picture built from the EXIF thumbnail to a
 * callback. store() writes each fixture into one temporary folder under a fresh UUID name, and
 * withExif() runs the exiftool command, so that tool must be on the path. photo() checks each row
 * with judging both on and off, and the last test repeats the verdicts on worker threads.
 */
#include "storedphoto.h"

#include "exifthumbnail.h"
#include "exifthumbnailfixture.h"
#include "filecheckfixture.h"
#include "filevalidity.h"
#include "testimage.h"
#include "vyrcryptofile.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <QtConcurrent>

class StoredPhotoTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void photo_data();
    void photo();
    void earlyPicture_data();
    void earlyPicture();
    void unopenableCopy();
    void onWorkerThreads();

private:
    QString store(const QByteArray &content);
    QByteArray withExif(const QByteArray &jpeg, const QStringList &tags);

    // Holds every fixture file for the whole run; upright is a 1600x1200 JPEG built once in
    // initTestCase and reused by several rows.
    QTemporaryDir work;
    QByteArray upright;
};

void StoredPhotoTest::initTestCase()
{
    QVERIFY(work.isValid());
    upright = TestImage::makeJpeg(1600, 1200);
    QVERIFY(!upright.isEmpty());
}

QString StoredPhotoTest::store(const QByteArray &content)
{
    const QString path = work.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // An empty path means the container could not be written, and callers fail the row on it.
    return FileCheckFixture::writeContainer(path, content) ? path : QString();
}

QByteArray StoredPhotoTest::withExif(const QByteArray &jpeg, const QStringList &tags)
{
    const QString path = work.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    // exiftool edits the copy in place, and -n makes tag values numeric, so Orientation=6 is
    // written as the raw code. Any failure yields an empty array, which the callers check.
    if (!TestImage::writeFile(path, jpeg)
        || !TestImage::run(QStringLiteral("exiftool"),
                           QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n")}
                               + tags + QStringList{path}))
        return QByteArray();
    return FileCheckFixture::readFile(path);
}

void StoredPhotoTest::photo_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<bool>("exifRead");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("fitted");
    // Fitting keeps proportions: 1600x1200 into 145x82 scales by 82/1200 and gives 109x82 (109.3
    // truncated). Turned to 1200x1600 it gives 61x82, and into 174x124 it gives 93x124.
    const QSize thumbnail(145, 82);
    const QByteArray turned = withExif(upright, {QStringLiteral("-Orientation=6"), QStringLiteral("-Model=StepCam")});
    QVERIFY(!turned.isEmpty());
    QTest::newRow("upright, no EXIF") << upright << thumbnail << int(FileValidity::Good) << false << QSize(1600, 1200)
                                      << QSize(109, 82);
    // Turned, then fitted: the dimensions stay those of the stored picture.
    QTest::newRow("turned") << turned << thumbnail << int(FileValidity::Good) << true << QSize(1600, 1200)
                            << QSize(61, 82);
    QTest::newRow("turned, preview box") << turned << QSize(174, 124) << int(FileValidity::Good) << true
                                         << QSize(1600, 1200) << QSize(93, 124);
    // Damaged: what decoded is kept, and the EXIF block is not read.
    QTest::newRow("cut in the scan") << turned.left(turned.size() * 2 / 3) << thumbnail << int(FileValidity::Bad)
                                     << false << QSize(1600, 1200) << QSize(109, 82);
    // A damaged file gets a Bad verdict and no EXIF read, so the picture is not turned. Its size
    // still comes from the header, and it is fitted as upright, 109x82.
    QTest::newRow("end marker missing") << turned.left(turned.size() - 2) << thumbnail << int(FileValidity::Bad)
                                        << false << QSize(1600, 1200) << QSize(109, 82);
    // Smaller than the box: enlarged.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // 40x30 is scaled up by 82/30 to 109x82, the same fit as a 4:3 photo.
    QTest::newRow("small png") << png << thumbnail << int(FileValidity::Good) << false << QSize(40, 30)
                               << QSize(109, 82);
    // Random bytes decode to nothing: size is 0x0, and an invalid fitted size stands for a null
    // picture, compared as 0x0 in photo().
    QTest::newRow("not a picture") << TestImage::randomBytes(3000, 5) << thumbnail << int(FileValidity::Bad) << false
                                   << QSize(0, 0) << QSize();
}

void StoredPhotoTest::photo()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, box);
    QFETCH(int, verdict);
    QFETCH(bool, exifRead);
    QFETCH(QSize, size);
    QFETCH(QSize, fitted);
    const QString path = store(content);
    QVERIFY(!path.isEmpty());
    // With judging off, the verdict must be Unknown and nothing else may change.
    for (bool judge : {true, false}) {
        const StoredPhoto photo(path, box, judge);
        QCOMPARE(photo.openCode, int(VYRCryptoFile::Opened));
        QCOMPARE(photo.verdict, judge ? verdict : int(FileValidity::Unknown));
        QCOMPARE(photo.exifRead, exifRead);
        if (exifRead) {
            QCOMPARE(photo.exif.orientation, quint16(6));
            QVERIFY(photo.exif.model.startsWith("StepCam"));
        }
        QCOMPARE(photo.size, size);
        QCOMPARE(photo.picture.size(), fitted.isValid() ? fitted : QSize(0, 0));
    }
}

void StoredPhotoTest::earlyPicture_data()
{
    using namespace ExifThumbnailFixture;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("early"); // invalid: none
    QTest::addColumn<QSize>("fitted");
    // The photo's left half is green, its thumbnail's yellow: after a turn
    // both show it at the top.
    const QByteArray photo = solidJpeg(1600, 1200, Qt::red, Qt::green);
    const QByteArray thumbnail = solidJpeg(160, 120, Qt::blue, Qt::yellow);
    QString error;
    const QByteArray upright = withThumbnail(work.path(), photo, thumbnail, {QStringLiteral("-Model=StepCam")}, &error);
    QVERIFY2(!upright.isEmpty(), qPrintable(error));
    const QByteArray turned = withThumbnail(work.path(), photo, thumbnail, {QStringLiteral("-Orientation=6")}, &error);
    QVERIFY2(!turned.isEmpty(), qPrintable(error));
    // 4:3 into 174x124 is bounded by the height, 124*4/3 giving 165x124, and the early picture
    // must have the final fit's size.
    QTest::newRow("upright") << upright << QSize(165, 124) << QSize(165, 124);
    QTest::newRow("turned") << turned << QSize(93, 124) << QSize(93, 124);
    // A 3:2 photo whose 4:3 thumbnail carries bars is no preview of it.
    const QByteArray wide = withThumbnail(work.path(), solidJpeg(1500, 1000, Qt::red), thumbnail, {}, &error);
    QVERIFY2(!wide.isEmpty(), qPrintable(error));
    // 1500x1000 into 174x124 is bounded by the width and gives 174x116, with no early picture.
    QTest::newRow("other proportions") << wide << QSize() << QSize(174, 116);
    const QByteArray plain = withExif(photo, {QStringLiteral("-Model=StepCam")});
    QTest::newRow("EXIF without thumbnail") << plain << QSize() << QSize(165, 124);
    QTest::newRow("no EXIF block") << photo << QSize() << QSize(165, 124);
    // Located, but its data is no picture.
    QByteArray broken = upright;
    const ExifThumbnail where =
        ExifThumbnail::inJpeg(reinterpret_cast<const unsigned char *>(broken.constData()), quint64(broken.size()));
    QVERIFY(where.isFound());
    // Everything but the first two bytes of the located thumbnail is overwritten, so it is still
    // found but no longer decodes.
    for (quint64 i = 2; i < where.length; ++i)
        broken[int(where.offset + i)] = char(0x5A);
    QTest::newRow("thumbnail does not decode") << broken << QSize() << QSize(165, 124);
    // The EXIF block is not read without the end marker, so the turn is not
    // known: no early picture.
    QTest::newRow("end marker missing") << turned.left(turned.size() - 2) << QSize() << QSize(165, 124);
}

void StoredPhotoTest::earlyPicture()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, early);
    QFETCH(QSize, fitted);
    const QString path = store(content);
    QVERIFY(!path.isEmpty());
    QList<QImage> shown;
    // Collects each picture handed to the callback; the rows expect none or exactly one.
    const StoredPhoto photo(path, QSize(174, 124), false, [&shown](const QImage &picture) { shown << picture; });
    QCOMPARE(photo.picture.size(), fitted);
    QCOMPARE(shown.size(), early.isValid() ? 1 : 0);
    if (!early.isValid())
        return;
    const QImage quick = shown.first();
    QCOMPARE(quick.size(), early);
    // Turned like the decoded picture: the left half of both went to the top.
    auto near = [](QRgb pixel, const QColor &color) {
        return qAbs(qRed(pixel) - color.red()) < 40 && qAbs(qGreen(pixel) - color.green()) < 40
               && qAbs(qBlue(pixel) - color.blue()) < 40;
    };
    const bool turned = photo.exif.orientation == 6;
    // Orientation 6 moves the source's left half to the top. When turned, samples are taken at the
    // top and bottom centre, otherwise at the left and right middle, 5 pixels in from the edge.
    const QPoint first = turned ? QPoint(quick.width() / 2, 5) : QPoint(5, quick.height() / 2);
    const QPoint second = turned ? QPoint(quick.width() / 2, quick.height() - 5) : QPoint(quick.width() - 5, quick.height() / 2);
    QVERIFY(near(quick.pixel(first), Qt::yellow));
    QVERIFY(near(quick.pixel(second), Qt::blue));
    // The full decode must be turned the same way, with the photo's green half at the first sample
    // point.
    const QPoint firstSharp = turned ? QPoint(fitted.width() / 2, 5) : QPoint(5, fitted.height() / 2);
    QVERIFY(near(photo.picture.pixel(firstSharp), Qt::green));
}

void StoredPhotoTest::unopenableCopy()
{
    const QString path = work.filePath(QStringLiteral("gone"));
    // The failed open is logged as a debug line with code 1, and the test expects exactly that
    // text.
    QTest::ignoreMessage(QtDebugMsg, "open failed with code 1");
    const StoredPhoto photo(path, QSize(145, 82), true);
    QCOMPARE(photo.openCode, int(VYRCryptoFile::FileOpenFailed));
    QCOMPARE(photo.verdict, int(FileValidity::Unknown));
    QVERIFY(!photo.exifRead);
    QVERIFY(photo.picture.isNull());
    QCOMPARE(photo.size, QSize(0, 0));
}

// The verdicts of many photos read at once on worker threads are those of
// one read at a time: each decode sees only its own warnings.
void StoredPhotoTest::onWorkerThreads()
{
    const QString intact = store(upright);
    const QString cut = store(upright.left(upright.size() / 2));
    QStringList paths;
    for (int i = 0; i < 16; ++i)
        paths << (i % 2 ? cut : intact);
    QList<QFuture<int>> verdicts;
    for (const QString &path : qAsConst(paths))
        verdicts << QtConcurrent::run([path] { return StoredPhoto(path, QSize(145, 82), true).verdict; });
    for (int i = 0; i < verdicts.size(); ++i)
        QCOMPARE(verdicts[i].result(), i % 2 ? int(FileValidity::Bad) : int(FileValidity::Good));
}

QTEST_GUILESS_MAIN(StoredPhotoTest)
#include "storedphototest.moc"

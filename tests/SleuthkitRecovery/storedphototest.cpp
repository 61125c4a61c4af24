#include "storedphoto.h"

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
    void unopenableCopy();
    void onWorkerThreads();

private:
    QString store(const QByteArray &content);
    QByteArray withExif(const QByteArray &jpeg, const QStringList &tags);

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
    return FileCheckFixture::writeContainer(path, content) ? path : QString();
}

QByteArray StoredPhotoTest::withExif(const QByteArray &jpeg, const QStringList &tags)
{
    const QString path = work.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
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
    QTest::newRow("end marker missing") << turned.left(turned.size() - 2) << thumbnail << int(FileValidity::Bad)
                                        << false << QSize(1600, 1200) << QSize(109, 82);
    // Smaller than the box: enlarged.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    QTest::newRow("small png") << png << thumbnail << int(FileValidity::Good) << false << QSize(40, 30)
                               << QSize(109, 82);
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

void StoredPhotoTest::unopenableCopy()
{
    const QString path = work.filePath(QStringLiteral("gone"));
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

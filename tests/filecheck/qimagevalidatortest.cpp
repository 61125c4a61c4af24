#include "filevalidity.h"
#include "qimagevalidator.h"

#include "filecheckfixture.h"
#include "testimage.h"
#include "vyrcryptofile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList debugLines;

void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
}

// Debug lines written while the validator runs.
int validateCollecting(const QString &path, QStringList *lines)
{
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    const int verdict = QImageValidator::instance()->validate(path);
    qInstallMessageHandler(previous);
    *lines = debugLines;
    return verdict;
}

QByteArray encoded(const char *format)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}
} // namespace

class QImageValidatorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void supports_data();
    void supports();
    void supportsFollowsReaderList();
    void decodablePicture_data();
    void decodablePicture();
    void truncatedJpegIsBad_data();
    void truncatedJpegIsBad();
    void unopenableCopyIsUnknown_data();
    void unopenableCopyIsUnknown();

private:
    QTemporaryDir store;
    QByteArray jpeg;
};

void QImageValidatorTest::initTestCase()
{
    QVERIFY(store.isValid());
    jpeg = TestImage::makeJpeg(320, 200);
    QVERIFY(jpeg.size() > 2000);
}

void QImageValidatorTest::supports_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("supported");
    QTest::newRow("jpg") << "jpg" << true;
    QTest::newRow("JPG") << "JPG" << true;
    QTest::newRow("Jpeg") << "Jpeg" << true;
    QTest::newRow("png") << "png" << true;
    QTest::newRow("gif") << "gif" << true;
    // From the Debian image-format plugins.
    QTest::newRow("tiff") << "tiff" << true;
    QTest::newRow("webp") << "WEBP" << true;
    QTest::newRow("docx") << "docx" << false;
    QTest::newRow("pdf") << "pdf" << false;
    QTest::newRow("mp4") << "mp4" << false;
    QTest::newRow("empty") << "" << false;
}

void QImageValidatorTest::supports()
{
    QFETCH(QString, suffix);
    QFETCH(bool, supported);
    QCOMPARE(QImageValidator::supports(suffix), supported);
}

void QImageValidatorTest::supportsFollowsReaderList()
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    QVERIFY(!formats.isEmpty());
    for (const QByteArray &format : formats)
        QVERIFY2(QImageValidator::supports(QString::fromUtf8(format).toUpper()), format.constData());
}

void QImageValidatorTest::decodablePicture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("jpeg") << jpeg;
    QTest::newRow("png") << encoded("png");
    QTest::newRow("bmp") << encoded("bmp");
}

void QImageValidatorTest::decodablePicture()
{
    QFETCH(QByteArray, content);
    QVERIFY(!content.isEmpty());
    const QString path = store.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QVERIFY(FileCheckFixture::writeContainer(path, content));
    QStringList lines;
    QCOMPARE(validateCollecting(path, &lines), int(FileValidity::Good));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
}

void QImageValidatorTest::truncatedJpegIsBad_data()
{
    QTest::addColumn<int>("keep");
    // Inside the coding tables, before the scan: the reader rejects it.
    QTest::newRow("cut in the header") << 300;
    // Inside the scan: the reader fills the rest with grey and only warns.
    QTest::newRow("cut in the scan") << jpeg.size() / 2;
    QTest::newRow("last bytes of the scan missing") << jpeg.size() - 10;
}

void QImageValidatorTest::truncatedJpegIsBad()
{
    QFETCH(int, keep);
    const QString path = store.filePath(QStringLiteral("truncated-%1").arg(keep));
    QVERIFY(FileCheckFixture::writeContainer(path, jpeg.left(keep)));
    QStringList lines;
    QCOMPARE(validateCollecting(path, &lines), int(FileValidity::Bad));
    QCOMPARE(lines.size(), 1);
    const QRegularExpression form(QStringLiteral("^Image \"%1\" error: \".*\"$")
                                      .arg(QRegularExpression::escape(path)));
    QVERIFY2(form.match(lines.first()).hasMatch(), qPrintable(lines.first()));

    // Through the dispatch, with the found file's suffix in capitals.
    QCOMPARE(FileValidity::check(path, "JPG"), int(FileValidity::Bad));
}

void QImageValidatorTest::unopenableCopyIsUnknown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("removed stored copy") << "removed";
    QTest::newRow("key check fails") << "otherkey";
    QTest::newRow("not a container") << "plain";
    QTest::newRow("header cut short") << "short";
}

void QImageValidatorTest::unopenableCopyIsUnknown()
{
    QFETCH(QString, kind);
    const QString path = store.filePath(kind);
    if (kind == "removed") {
        QVERIFY(FileCheckFixture::writeContainer(path, jpeg));
        QVERIFY(QFile::remove(path));
    } else if (kind == "otherkey") {
        QVERIFY(FileCheckFixture::writeContainer(path, jpeg, TestImage::randomBytes(32, 7)));
        int code = -1;
        TestImage::readContainer(path, &code);
        QCOMPARE(code, int(VYRCryptoFile::KeyCheckFailed));
    } else if (kind == "plain") {
        QVERIFY(TestImage::writeFile(path, jpeg));
    } else {
        QVERIFY(FileCheckFixture::writeContainer(path, jpeg));
        QFile file(path);
        QVERIFY(file.resize(10));
    }
    QStringList lines;
    QCOMPARE(validateCollecting(path, &lines), int(FileValidity::Unknown));
    QVERIFY(lines.isEmpty());
    QCOMPARE(FileValidity::check(path, "jpg"), int(FileValidity::Unknown));
}

QTEST_GUILESS_MAIN(QImageValidatorTest)
#include "qimagevalidatortest.moc"

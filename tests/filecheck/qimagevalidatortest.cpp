/*
 * Tests QImageValidator: which suffixes it supports, and the verdict it gives on pictures stored
 * in container files or held in a device. A message handler, installed only around each validate
 * call, gathers debug and warning lines, so the tests can check that a Good verdict writes none
 * and a Bad one writes exactly one "Image … error" line. Truncated, corrupted and end-less
 * pictures must be Bad while judge still hands back what decoded, and a scaled decode must give
 * the same verdict as a full one. Copies that cannot be opened must be Unknown.
 */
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
// Filled by collectDebug; the lists are file-level because a Qt message handler is a plain
// function with no context argument.
QStringList debugLines;
QStringList warningLines;

// Messages of any other type are dropped while this handler is installed.
void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
    else if (type == QtWarningMsg)
        warningLines << message;
}

// Debug lines (and warnings, when asked for) written while the validator runs.
int validateCollecting(const QString &path, QStringList *lines, QStringList *warnings = nullptr)
{
    // Both lists are cleared first, so each call reports only its own lines.
    debugLines.clear();
    warningLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    const int verdict = QImageValidator::instance()->validate(path);
    // The previous handler goes back at once, so QTest's own handling, including ignoreMessage,
    // applies everywhere outside validate.
    qInstallMessageHandler(previous);
    *lines = debugLines;
    if (warnings)
        *warnings = warningLines;
    return verdict;
}

// An intact 16x8 PNG whose colour-profile chunk holds far less than an ICC
// header: libpng warns "iCCP: too short" and decodes the picture in full.
const char *const shortProfileScript = R"(
import sys, zlib, struct
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = b''.join(b'\0' + b''.join(bytes([x * 16, y * 32, 128]) for x in range(16)) for y in range(8))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 8, 8, 2, 0, 0, 0))
png += chunk(b'iCCP', b'ICC\0\0' + zlib.compress(bytes(60)))
png += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
)";

// Returns an empty array when writing in this format fails, for example with no writer installed;
// decodablePicture catches that before storing.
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
    void scaledDecodeKeepsVerdict_data();
    void scaledDecodeKeepsVerdict();
    void endMissingIsBad_data();
    void endMissingIsBad();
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
    // The truncation rows cut at 300 bytes, at half, and 10 bytes short of the end; a picture over
    // 2000 bytes keeps the 300-byte cut well before the halfway one.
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
    // The row passes the suffix in capitals, which supports must accept.
    QTest::newRow("webp") << "WEBP" << true;
    QTest::newRow("docx") << "docx" << false;
    QTest::newRow("pdf") << "pdf" << false;
    QTest::newRow("mp4") << "mp4" << false;
    // An empty suffix is never supported.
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
    // Every format Qt can read, uppercased, must be a supported suffix, so supports follows the
    // installed plugins and ignores case.
    QVERIFY(!formats.isEmpty());
    for (const QByteArray &format : formats)
        QVERIFY2(QImageValidator::supports(QString::fromUtf8(format).toUpper()), format.constData());
}

void QImageValidatorTest::decodablePicture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning"); // a harmless warning the decoder writes
    QTest::newRow("jpeg") << jpeg << QString();
    QTest::newRow("png") << encoded("png") << QString();
    QTest::newRow("bmp") << encoded("bmp") << QString();
    // Their readers seek back to position 0 and read the signature there.
    QTest::newRow("webp") << encoded("webp") << QString();
    QTest::newRow("tiff") << encoded("tiff") << QString();
    QString error;
    const QByteArray shortProfile
        = FileCheckFixture::buildWithPython(QString::fromUtf8(shortProfileScript), store.path(), &error);
    QVERIFY2(!shortProfile.isEmpty(), qPrintable(error));
    // This warning must appear among the collected warnings while the verdict stays Good and no
    // debug line is written.
    QTest::newRow("png with a short colour profile") << shortProfile << "iCCP: too short";
}

void QImageValidatorTest::decodablePicture()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QVERIFY(!content.isEmpty());
    // A fresh name for each row, since all rows share one directory.
    const QString path = store.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QVERIFY(FileCheckFixture::writeContainer(path, content));
    QStringList lines;
    QStringList warnings;
    QCOMPARE(validateCollecting(path, &lines, &warnings), int(FileValidity::Good));
    // A Good verdict writes no debug line; any line that does appear is shown in the failure
    // message.
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    if (!warning.isEmpty())
        QVERIFY2(warnings.join('\n').contains(warning), qPrintable(warnings.join('\n')));
}

void QImageValidatorTest::truncatedJpegIsBad_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<bool>("decodes"); // what the reader made of it is kept
    // Inside the coding tables, before the scan: the reader rejects it.
    QTest::newRow("cut in the header") << 300 << false;
    // Inside the scan: the reader fills the rest with grey and only warns.
    QTest::newRow("cut in the scan") << jpeg.size() / 2 << true;
    QTest::newRow("last bytes of the scan missing") << jpeg.size() - 10 << true;
}

void QImageValidatorTest::truncatedJpegIsBad()
{
    QFETCH(int, keep);
    QFETCH(bool, decodes);
    // Files are named by their cut length, so each row writes its own file.
    const QString path = store.filePath(QStringLiteral("truncated-%1").arg(keep));
    QVERIFY(FileCheckFixture::writeContainer(path, jpeg.left(keep)));
    QStringList lines;
    QCOMPARE(validateCollecting(path, &lines), int(FileValidity::Bad));
    QCOMPARE(lines.size(), 1);
    // Exactly one debug line, of the form Image "path" error: "…", with the path escaped so that
    // its characters match literally.
    const QRegularExpression form(QStringLiteral("^Image \"%1\" error: \".*\"$")
                                      .arg(QRegularExpression::escape(path)));
    QVERIFY2(form.match(lines.first()).hasMatch(), qPrintable(lines.first()));

    // Through the dispatch, with the found file's suffix in capitals.
    QCOMPARE(FileValidity::check(path, "JPG"), int(FileValidity::Bad));

    // The check on content already at hand hands over what decoded.
    QByteArray cut = jpeg.left(keep);
    QBuffer content(&cut);
    QVERIFY(content.open(QIODevice::ReadOnly));
    QImage picture;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Image "));
    // judge reads from an open device instead of a stored path, and the path is passed only to
    // name the picture; ignoreMessage expects the one debug line.
    QCOMPARE(QImageValidator::judge(&content, path, &picture), int(FileValidity::Bad));
    // A cut in the header gives a null picture. A cut in the scan still gives the full 320×200
    // picture, and the verdict stays Bad in both cases.
    QCOMPARE(picture.isNull(), !decodes);
    if (decodes)
        QCOMPARE(picture.size(), QSize(320, 200));
}

void QImageValidatorTest::scaledDecodeKeepsVerdict_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("verdict");
    const QByteArray large = TestImage::makeJpeg(1600, 1200);
    // Each of 64 bytes from the middle becomes 0xff minus half its value (0x40 becomes 0xdf), so
    // every new byte is 0x80 or more.
    QByteArray corrupt = large;
    for (int i = large.size() / 2; i < large.size() / 2 + 64; ++i)
        corrupt[i] = char(0xff - quint8(corrupt[i]) / 2);
    QByteArray zeroed = large;
    // Replacing 4096 bytes with 4096 zeros keeps the size, so only the content at one third is
    // lost.
    zeroed.replace(large.size() / 3, 4096, QByteArray(4096, '\0'));
    QTest::newRow("intact") << large << int(FileValidity::Good);
    QTest::newRow("cut in the scan") << large.left(large.size() / 2) << int(FileValidity::Bad);
    QTest::newRow("last bytes of the scan missing") << large.left(large.size() - 10) << int(FileValidity::Bad);
    QTest::newRow("end marker missing") << large.left(large.size() - 2) << int(FileValidity::Bad);
    QTest::newRow("corrupted bytes in the scan") << corrupt << int(FileValidity::Bad);
    QTest::newRow("a cluster zeroed") << zeroed << int(FileValidity::Bad);
    QTest::newRow("cut in the header") << large.left(300) << int(FileValidity::Bad);
}

// The JPEG decoder's own scaling reads the whole picture data: the verdict
// is that of a full decode.
void QImageValidatorTest::scaledDecodeKeepsVerdict()
{
    QFETCH(QByteArray, content);
    QFETCH(int, verdict);
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QImage full;
    QImage scaled;
    // One debug line for each damaged verdict.
    for (int i = 0; verdict != int(FileValidity::Good) && i < 2; ++i)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Image "));
    QCOMPARE(QImageValidator::judge(&buffer, "stored", &full), verdict);
    // The first judge consumed the buffer, so it is rewound before the second.
    buffer.seek(0);
    // Asks for a 109×82 result. It must have exactly that size while the full decode is 1600×1200,
    // and the scaled picture must be null exactly when the full one is.
    QCOMPARE(QImageValidator::judge(&buffer, "stored", &scaled, QSize(109, 82)), verdict);
    QCOMPARE(scaled.isNull(), full.isNull());
    if (!full.isNull()) {
        QCOMPARE(full.size(), QSize(1600, 1200));
        QCOMPARE(scaled.size(), QSize(109, 82));
    }
}

void QImageValidatorTest::endMissingIsBad_data()
{
    QTest::addColumn<QByteArray>("content");
    // Qt's readers decode these without a word.
    QTest::newRow("jpeg without its end marker") << jpeg.left(jpeg.size() - 2);
    const QByteArray gif = TestImage::makeGif(2);
    QVERIFY(!QImage::fromData(gif).isNull());
    QTest::newRow("gif cut in half, between its frames") << gif.left(gif.indexOf("\x21\xf9", 20));
    QTest::newRow("gif without its trailer") << gif.left(gif.size() - 1);
}

void QImageValidatorTest::endMissingIsBad()
{
    QFETCH(QByteArray, content);
    const QString path = store.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QVERIFY(FileCheckFixture::writeContainer(path, content));
    QStringList lines;
    // The validator catches what Qt's readers let through, and it writes exactly one debug line.
    QCOMPARE(validateCollecting(path, &lines), int(FileValidity::Bad));
    QCOMPARE(lines.size(), 1);
    // What decoded is kept for the thumbnail.
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QImage picture;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Image .*error:"));
    QCOMPARE(QImageValidator::judge(&buffer, path, &picture), int(FileValidity::Bad));
    // Despite the Bad verdict, a caller still gets a picture to show.
    QVERIFY(!picture.isNull());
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
        // Written and then removed, so the path once held a valid container.
        QVERIFY(QFile::remove(path));
    } else if (kind == "otherkey") {
        // Written with a 32-byte random key passed to writeContainer; readContainer confirms that
        // its key check fails.
        QVERIFY(FileCheckFixture::writeContainer(path, jpeg, TestImage::randomBytes(32, 7)));
        int code = -1;
        TestImage::readContainer(path, &code);
        QCOMPARE(code, int(VYRCryptoFile::KeyCheckFailed));
    } else if (kind == "plain") {
        // Plain picture bytes, not a container.
        QVERIFY(TestImage::writeFile(path, jpeg));
    } else {
        QVERIFY(FileCheckFixture::writeContainer(path, jpeg));
        QFile file(path);
        // Cut to 10 bytes, which leaves the header short.
        QVERIFY(file.resize(10));
    }
    QStringList lines;
    // Every kind gives Unknown with no debug line, both from validate and through the dispatch;
    // for a missing copy the ZIP validator gives Bad instead.
    QCOMPARE(validateCollecting(path, &lines), int(FileValidity::Unknown));
    QVERIFY(lines.isEmpty());
    QCOMPARE(FileValidity::check(path, "jpg"), int(FileValidity::Unknown));
}

QTEST_GUILESS_MAIN(QImageValidatorTest)
#include "qimagevalidatortest.moc"

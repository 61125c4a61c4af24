#include "qimagevalidator.h"

#include "decoderwarnings.h"
#include "filevalidity.h"
#include "pictureend.h"
#include "readaheaddevice.h"
#include "vyrcryptofile.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {
// Below Qt's threshold of 50 its JPEG reader takes libjpeg's fast paths.
const int fastJpegQuality = 49;
QImageValidator *const instanceAtStart = QImageValidator::instance();
} // namespace

QImageValidator *QImageValidator::instance()
{
    static QImageValidator *const validator = new QImageValidator;
    return validator;
}

bool QImageValidator::supports(const QString &suffix)
{
    // The list depends on the plugins found at run time, which are looked
    // up once, with the first question: asking Qt reads them every time.
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains(suffix.toLower().toUtf8());
}

int QImageValidator::validate(const QString &path)
{
    VYRCryptoFile container(path);
    const int opened = container.openWithStoreKey(QIODevice::ReadOnly);
    if (opened != VYRCryptoFile::Opened)
        return FileValidity::Unknown;

    // The readers see the content alone, its first byte at position 0:
    // those of WebP and TIFF seek back to 0 and would take the container's
    // header for picture data.
    ReadAheadDevice content(&container);
    int verdict = FileValidity::Unknown;
    if (content.open(QIODevice::ReadOnly)) {
        verdict = judge(&content, path);
        content.close();
    }
    container.close();
    return verdict;
}

int QImageValidator::judge(QIODevice *content, const QString &path, QImage *picture, const QSize &jpegSize)
{
    // Stored copies have no suffix, so the reader goes by the content.
    QImageReader reader(content, QFileInfo(path).suffix().toUtf8());
    QImage decoded;
    QString damage;
    QByteArray format;
    if (reader.canRead()) {
        format = reader.format();
        // The JPEG decoder's own scaling still reads and decodes every
        // coefficient, so lost or corrupt data is seen as in a full decode.
        if (format == "jpeg" && jpegSize.isValid()) {
            const QSize full = reader.size();
            if (full.width() > jpegSize.width() && full.height() > jpegSize.height()) {
                reader.setScaledSize(jpegSize);
                // The fast inverse transform: at a fraction of the size its
                // rounding does not show, and every coefficient is still read.
                reader.setQuality(fastJpegQuality);
            }
        }
        DecoderWarnings warnings;
        decoded = reader.read();
        damage = warnings.damage();
    }
    // A damaged picture still goes to *picture: what decoded serves as its
    // thumbnail, as a plain load of the content would.
    if (picture)
        *picture = decoded;
    if (decoded.isNull()) {
        qDebug() << "Image" << path << "error:" << reader.errorString();
        return FileValidity::Bad;
    }
    if (damage.isEmpty() && !PictureEnd::complete(content, format))
        damage = QStringLiteral("the data ends before the end of the picture");
    if (!damage.isEmpty()) {
        // Decoded, but the reader had to make up what the data lacked.
        qDebug() << "Image" << path << "error:" << damage;
        return FileValidity::Bad;
    }
    return FileValidity::Good;
}

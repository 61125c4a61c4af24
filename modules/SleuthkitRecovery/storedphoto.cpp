#include "storedphoto.h"

#include "filevalidity.h"
#include "qimagevalidator.h"
#include "vyrcryptofile.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QTransform>

namespace {
// Below Qt's threshold of 50 its JPEG reader takes libjpeg's fast inverse
// transform, which at a fraction of the size does not show.
const int fastJpegQuality = 49;

void logExif(const ExifInfo &exif)
{
    qDebug() << "Camera model: " << exif.model;
    qDebug() << "Image height: " << exif.imageHeight;
    qDebug() << "Image width: " << exif.imageWidth;
    qDebug() << "Image date/time: " << exif.dateTime;
    qDebug() << "Image orientation: " << exif.orientation;
}

int parse(const QByteArray &content, ExifInfo *exif)
{
    exif->clear();
    return exif->parseFrom(reinterpret_cast<const unsigned char *>(content.constData()), unsigned(content.size()));
}
} // namespace

StoredPhoto::StoredPhoto(const QString &storedPath, const QSize &box, bool judge)
    : openCode(VYRCryptoFile::FileOpenFailed)
    , verdict(FileValidity::Unknown)
    , exifRead(false)
    , size(0, 0)
{
    QByteArray content;
    {
        VYRCryptoFile file(storedPath);
        openCode = file.openWithStoreKey(QIODevice::ReadOnly);
        if (openCode != VYRCryptoFile::Opened) {
            qDebug() << "open failed with code" << openCode;
            return;
        }
        content = file.readAll();
        file.close();
    }
    // The orientation decides the fitted size, so EXIF comes before the decode.
    const int exifCode = parse(content, &exif);
    const bool turned = exifCode == ExifInfo::Parsed && exif.orientation == 6;
    decode(content, storedPath, box, judge, turned);
    if (picture.isNull()) {
        exif.clear();
        return;
    }
    if (exifCode != ExifInfo::Parsed) {
        qDebug() << "Error parsing EXIF: code " << exifCode;
        return;
    }
    logExif(exif);
    exifRead = true;
}

void StoredPhoto::decode(const QByteArray &content, const QString &storedPath, const QSize &box, bool judge,
                         bool turned)
{
    QByteArray data = content; // shared, not copied
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QSize full = QImageReader(&buffer).size();
    buffer.seek(0);
    // The decoded size of the unturned picture whose turn fits the box.
    QSize scaled;
    if (full.isValid())
        scaled = turned ? full.transposed().scaled(box, Qt::KeepAspectRatio).transposed()
                        : full.scaled(box, Qt::KeepAspectRatio);
    QImage decoded;
    if (judge) {
        verdict = QImageValidator::judge(&buffer, storedPath, &decoded, scaled);
    } else {
        QImageReader reader(&buffer);
        if (reader.format() == "jpeg" && scaled.isValid() && full.width() > scaled.width()
            && full.height() > scaled.height()) {
            reader.setScaledSize(scaled);
            reader.setQuality(fastJpegQuality);
        }
        decoded = reader.read();
    }
    if (decoded.isNull())
        return;
    size = full.isValid() ? full : decoded.size();
    // The same fit as turning and scaling the whole picture, fast.
    if (turned)
        decoded = decoded.transformed(QTransform().rotate(90), Qt::FastTransformation);
    const QSize fitted = (turned ? size.transposed() : size).scaled(box, Qt::KeepAspectRatio);
    picture = decoded.size() == fitted ? decoded
                                       : decoded.scaled(fitted, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool StoredPhoto::exifFrom(const QByteArray &content, ExifInfo *exif)
{
    const int code = parse(content, exif);
    if (code != ExifInfo::Parsed) {
        qDebug() << "Error parsing EXIF: code " << code;
        return false;
    }
    logExif(*exif);
    return true;
}

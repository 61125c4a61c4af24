#include "storedphoto.h"

#include "exifthumbnail.h"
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
// An EXIF thumbnail counts as the picture's when its width over its height
// is within this share of the picture's.
const double maxProportionsChange = 0.02;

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

StoredPhoto::StoredPhoto(const QString &storedPath, const QSize &box, bool judge, const EarlyPicture &early)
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
    // Without the EXIF block the turn is not known: no early picture.
    decode(content, storedPath, box, judge, turned, exifCode == ExifInfo::Parsed ? early : EarlyPicture());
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
                         bool turned, const EarlyPicture &early)
{
    QByteArray data = content; // shared, not copied
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QSize full = QImageReader(&buffer).size();
    buffer.seek(0);
    if (early) {
        const QImage quick = embeddedThumbnail(content, full, turned, box);
        if (!quick.isNull())
            early(quick);
    }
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

QImage StoredPhoto::embeddedThumbnail(const QByteArray &content, const QSize &full, bool turned, const QSize &box)
{
    if (full.isEmpty() || box.isEmpty())
        return QImage();
    const ExifThumbnail where =
        ExifThumbnail::inJpeg(reinterpret_cast<const unsigned char *>(content.constData()), quint64(content.size()));
    if (!where.isFound())
        return QImage();
    QByteArray bytes = QByteArray::fromRawData(content.constData() + where.offset, int(where.length));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    QImage thumbnail = reader.read();
    if (thumbnail.isNull() || thumbnail.height() == 0)
        return QImage();
    // Rounding a picture's sides to a small thumbnail moves its proportions by
    // a pixel at most; black bars around it move them by far more.
    const double proportions = double(thumbnail.width()) / thumbnail.height();
    const double expected = double(full.width()) / full.height();
    if (qAbs(proportions / expected - 1.0) > maxProportionsChange)
        return QImage();
    if (turned)
        thumbnail = thumbnail.transformed(QTransform().rotate(90), Qt::FastTransformation);
    const QSize fitted = (turned ? full.transposed() : full).scaled(box, Qt::KeepAspectRatio);
    return thumbnail.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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

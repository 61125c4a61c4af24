/*
 * Makes test JPEGs with Qt's image writer, has exiftool put a given thumbnail and tags into their
 * EXIF block, and reads the edited photo back.
 */
#include "exifthumbnailfixture.h"

#include "filecheckfixture.h"
#include "testimage.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QUuid>

namespace ExifThumbnailFixture {

// The left half (width / 2 columns) is painted over the base colour only for a valid second
// colour; the default QColor is invalid, so by default the image is one colour.
QByteArray solidJpeg(int width, int height, const QColor &color, const QColor &left)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    if (left.isValid()) {
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height, left);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

QByteArray withThumbnail(const QString &scratch, const QByteArray &photo, const QByteArray &thumbnail,
                         const QStringList &tags, QString *error)
{
    // A fresh UUID names both files, so calls that share one scratch folder never overwrite each
    // other's files.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString photoPath = QDir(scratch).filePath(name + QStringLiteral(".jpg"));
    const QString thumbnailPath = QDir(scratch).filePath(name + QStringLiteral("-thumb.jpg"));
    QString output;
    // -overwrite_original edits the photo in place without a backup copy, -n takes tag values as
    // numbers, and ThumbnailImage<= reads the thumbnail's bytes from its file. The extra tags come
    // before the photo path.
    if (!TestImage::writeFile(photoPath, photo) || !TestImage::writeFile(thumbnailPath, thumbnail)
        || !TestImage::run(QStringLiteral("exiftool"),
                           QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                       QStringLiteral("-n"), QStringLiteral("-ThumbnailImage<=") + thumbnailPath}
                               + tags + QStringList{photoPath},
                           &output)) {
        if (error)
            *error = QStringLiteral("exiftool: ") + output;
        return QByteArray();
    }
    return FileCheckFixture::readFile(photoPath);
}

} // namespace ExifThumbnailFixture

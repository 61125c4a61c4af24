#ifndef EXIFTHUMBNAILFIXTURE_H
#define EXIFTHUMBNAILFIXTURE_H

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

// Photos whose EXIF block carries a ready thumbnail, as cameras write them:
// the block and the thumbnail written by exiftool.
namespace ExifThumbnailFixture {

// A JPEG of one colour, left half in a second colour when given, so that
// a turn shows.
QByteArray solidJpeg(int width, int height, const QColor &color, const QColor &left = QColor());

// photo with thumbnail in its EXIF block and the exiftool tags given (such
// as "-Orientation=6"); empty when exiftool fails (the reason in *error).
// scratch is a folder for the files exiftool works on.
QByteArray withThumbnail(const QString &scratch, const QByteArray &photo, const QByteArray &thumbnail,
                         const QStringList &tags = QStringList(), QString *error = nullptr);

} // namespace ExifThumbnailFixture

#endif // EXIFTHUMBNAILFIXTURE_H

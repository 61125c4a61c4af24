#ifndef STOREDPHOTO_H
#define STOREDPHOTO_H

#include "exifinfo.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// One decrypted read and one decode of a stored photo: the content verdict,
// the EXIF values and the picture fitted into a box (turned first when the
// EXIF orientation is 6), enlarged when smaller. A JPEG is decoded at the
// fitted size. Reentrant: made on worker threads.
class StoredPhoto
{
public:
    // Called on the constructing thread, before the decode, with the EXIF
    // block's own thumbnail turned and fitted like the picture.
    using EarlyPicture = std::function<void(const QImage &)>;

    // judge: give the picture check's verdict (Good, Bad, Unknown of
    // FileValidity) from the same decode; otherwise verdict stays Unknown.
    // early: called when the EXIF block was read and its thumbnail decodes
    // with the photo's proportions; the decode follows all the same.
    StoredPhoto(const QString &storedPath, const QSize &box, bool judge, const EarlyPicture &early = EarlyPicture());

    int openCode;      // VYRCryptoFile::OpenResult of the stored copy
    int verdict;       // FileValidity::Enum
    bool exifRead;     // exif holds parsed values
    ExifInfo exif;
    QSize size;        // of the whole picture, unturned; 0 by 0 when it did not decode
    QImage picture;    // fitted into the box; null when it did not decode

    // Parses the EXIF block of a decrypted photo into exif (cleared first)
    // and writes the values found to the debug output.
    static bool exifFrom(const QByteArray &content, ExifInfo *exif);
    // The EXIF thumbnail of a JPEG whose picture is full by its header,
    // turned when turned and fitted into box; null when the block has none,
    // it does not decode or its proportions are not the picture's (a padded
    // or a stale one).
    static QImage embeddedThumbnail(const QByteArray &content, const QSize &full, bool turned, const QSize &box);

private:
    void decode(const QByteArray &content, const QString &storedPath, const QSize &box, bool judge, bool turned,
                const EarlyPicture &early);
};

#endif // STOREDPHOTO_H

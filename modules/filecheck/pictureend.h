#ifndef PICTUREEND_H
#define PICTUREEND_H

#include <QByteArray>

class QIODevice;

// Whether a picture's data runs up to the end its format defines: JPEG's
// end-of-image marker, PNG's IEND chunk, GIF's trailer, the pixel data a
// BMP header announces, the length a WebP's RIFF header gives. Qt's readers
// stay silent about a GIF cut between two frames or a JPEG that lacks only
// its end marker; strict decoders call both truncated, and so does this.
class PictureEnd
{
public:
    // format as QImageReader::format() names it; formats without a walk
    // here count as complete. Reads content from position 0.
    static bool complete(QIODevice *content, const QByteArray &format);
};

#endif // PICTUREEND_H

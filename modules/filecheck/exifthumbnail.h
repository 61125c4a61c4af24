#ifndef EXIFTHUMBNAIL_H
#define EXIFTHUMBNAIL_H

#include <QtGlobal>

// Where a JPEG keeps the ready thumbnail of its EXIF block: the JPEG that
// the thumbnail directory (the one after the main directory) points at.
// Only located, never decoded; every offset is bounds-checked, and the
// thumbnail must lie inside the EXIF segment and start with FF D8.
class ExifThumbnail
{
public:
    // A whole JPEG: the EXIF segment among the markers before the picture data.
    static ExifThumbnail inJpeg(const unsigned char *buffer, quint64 length);
    // From the "Exif" header of an APP1 payload; length is the payload's.
    static ExifThumbnail inExifSegment(const unsigned char *buffer, quint64 length);

    bool isFound() const { return length > 0; }

    quint64 offset = 0; // from the start of the buffer given
    quint64 length = 0; // 0 when there is none
};

#endif // EXIFTHUMBNAIL_H

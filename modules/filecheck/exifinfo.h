#ifndef EXIFINFO_H
#define EXIFINFO_H

#include "exifgps.h"
#include "exiflens.h"

#include <QByteArray>

class ExifBuffer;
class ExifEntry;

// The EXIF values of a photo, read by the program's own reader from the
// bytes of a JPEG; texts keep the bytes of the block unchanged.
class ExifInfo
{
public:
    enum Result {
        Parsed = 0,
        NotJpeg = 1982,
        NoExifBlock = 1983,
        BadByteOrder = 1984,
        DamagedBlock = 1985
    };

    ExifInfo();

    // A whole JPEG file; clears the record once the file looks like a JPEG.
    int parseFrom(const unsigned char *buffer, unsigned length);
    // From the "Exif" header of an APP1 payload to the end of the buffer;
    // does not clear the record.
    int parseFromExifSegment(const unsigned char *buffer, unsigned length);
    void clear();

    char byteOrder; // 1 little-endian (II), 0 big-endian (MM)
    QByteArray imageDescription;
    QByteArray make;
    QByteArray model;
    quint16 orientation;
    quint16 bitsPerSample;
    QByteArray software;
    QByteArray dateTime;
    QByteArray dateTimeOriginal;
    QByteArray dateTimeDigitized;
    QByteArray subSecTimeOriginal;
    QByteArray rightsNotice;
    double exposureTime;
    double fNumber;
    quint16 exposureProgram;
    quint16 isoSpeedRatings;
    double shutterSpeedValue;
    double exposureBiasValue;
    double subjectDistance;
    double focalLength;
    quint16 focalLength35mm;
    char flashFired;
    quint16 flashReturnedLight;
    quint16 flashMode;
    quint16 meteringMode;
    quint32 imageWidth;
    quint32 imageHeight;
    ExifGps gps;
    ExifLens lens;

private:
    void applyMainEntry(const ExifEntry &entry, quint64 &exifPosition, quint64 &gpsPosition);
    void applyExifEntry(const ExifEntry &entry);
    void applyGpsEntry(const ExifBuffer &block, const ExifEntry &entry, quint64 position);
};

#endif // EXIFINFO_H

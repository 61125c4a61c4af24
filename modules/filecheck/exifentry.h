#ifndef EXIFENTRY_H
#define EXIFENTRY_H

#include <QByteArray>

#include <vector>

class ExifBuffer;

// One 12-byte TIFF directory entry with its values extracted.
class ExifEntry
{
public:
    enum Format : quint16 {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SignedLong = 9,
        SignedRational = 10
    };
    static const quint16 unusable = 0xFF;
    // The TIFF header starts this far into the block ("Exif" and two zeros).
    static const quint64 tiffOffset = 6;

    // The entry at position of block; tag and format are 0xFF when it lies
    // outside the block, and the tag is 0xFF when its values would.
    static ExifEntry read(const ExifBuffer &block, quint64 position);
    // Only tag, format, count and data field; the caller checks the bounds.
    static ExifEntry readHeader(const ExifBuffer &block, quint64 position);

    quint16 tag = unusable;
    quint16 format = unusable;
    quint32 data = 0;
    quint32 length = 0;

    // Exactly one of these is filled, by format (1 and 2 share bytes).
    QByteArray bytes;
    std::vector<quint16> shorts;
    std::vector<quint32> longs;
    std::vector<double> rationals;
};

#endif // EXIFENTRY_H

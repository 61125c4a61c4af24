/*
 * Reads one 12-byte EXIF directory entry (tag, format, count, and a value or offset) and decodes
 * its values into the member of its type. An entry becomes unusable when its format is unknown,
 * its values are too large, or they lie outside the block.
 */
#include "exifentry.h"

#include "exifbuffer.h"

#include <limits>

ExifEntry ExifEntry::readHeader(const ExifBuffer &block, quint64 position)
{
    ExifEntry entry;
    // Byte layout: tag at 0, format at 2, count at 4, and the inline value or offset at 8, all in
    // the block's byte order.
    entry.tag = block.u16(position);
    entry.format = block.u16(position + 2);
    entry.length = block.u32(position + 4);
    entry.data = block.u32(position + 8);
    return entry;
}

ExifEntry ExifEntry::read(const ExifBuffer &block, quint64 position)
{
    if (!block.contains(position, 12))
        return ExifEntry();
    ExifEntry entry = readHeader(block, position);

    // valueSize is the size of one value of the format, so the count times it gives the bytes to
    // read.
    quint64 valueSize = 0;
    switch (entry.format) {
    case Byte:
    case Ascii:
        valueSize = 1;
        break;
    case Short:
        valueSize = 2;
        break;
    case Long:
        valueSize = 4;
        break;
    case Rational:
        valueSize = 8;
        break;
    // These formats keep the header fields only; no values are decoded.
    case Undefined:
    case SignedLong:
    case SignedRational:
        return entry;
    default:
        // Both tag and format are overwritten, so no lookup by tag can match this entry.
        entry.tag = unusable;
        entry.format = unusable;
        return entry;
    }

    // The count is 32 bits and a value at most 8 bytes, so the product stays below 2^35 and cannot
    // wrap in 64 bits.
    const quint64 total = quint64(entry.length) * valueSize;
    quint64 at = position + 8; // small values sit in the data field itself
    // Capping the total at half of INT_MAX keeps the int conversions and buffer sizes below in
    // range.
    if (total > quint64(std::numeric_limits<int>::max()) / 2) {
        entry.tag = unusable; // more than any byte array can hold
        return entry;
    }
    // Values of up to 4 bytes sit inline in the entry, where contains(position, 12) has already
    // checked them. Larger values lie at tiffOffset plus the stored offset. Two Shorts, 4 bytes,
    // are inline; three Shorts, 6 bytes, are read from the offset.
    if (total > 4) {
        // Both terms fit easily in 64 bits, so a large offset fails the bounds check instead of
        // wrapping.
        at = tiffOffset + entry.data;
        if (!block.contains(at, total)) {
            entry.tag = unusable;
            return entry;
        }
    }

    const quint64 count = entry.length;
    switch (entry.format) {
    case Byte:
        // int(count) is safe because total, which here equals count, is capped above.
        entry.bytes = QByteArray(block.chars(at), int(count));
        break;
    case Ascii:
        entry.bytes = QByteArray(block.chars(at), int(count));
        // The terminating zero is not part of the text.
        if (!entry.bytes.isEmpty() && entry.bytes.endsWith('\0'))
            entry.bytes.chop(1);
        break;
    case Short:
        // The count is known and bounded, so the vector is allocated once before the loop.
        entry.shorts.reserve(count);
        for (quint64 i = 0; i < count; ++i)
            entry.shorts.push_back(block.u16(at + 2 * i));
        break;
    case Long:
        entry.longs.reserve(count);
        for (quint64 i = 0; i < count; ++i)
            entry.longs.push_back(block.u32(at + 4 * i));
        break;
    case Rational:
        entry.rationals.reserve(count);
        // A value with a zero denominator comes out as 0 rather than a division by zero.
        for (quint64 i = 0; i < count; ++i)
            entry.rationals.push_back(block.rational(at + 8 * i));
        break;
    default:
        break;
    }
    return entry;
}

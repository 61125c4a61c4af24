/*
 * Locates the thumbnail JPEG kept in an EXIF block without decoding it. inJpeg walks the segments
 * before the scan to an APP1 segment with the Exif header, hands its payload to inExifSegment and
 * shifts the result to count from the file's start. inExifSegment follows the main directory's
 * next-directory pointer to the thumbnail directory and reads its JpegOffset and JpegLength
 * entries.
 */
#include "exifthumbnail.h"

#include "exifbuffer.h"
#include "exifentry.h"

#include <cstring>

namespace {
enum ThumbnailTag : quint16 { JpegOffset = 0x0201, JpegLength = 0x0202 };

// The single value of a Long or Short entry; false for any other.
bool single(const ExifEntry &entry, quint64 *value)
{
    // Only a single value counts; several values or another format leave value untouched and
    // return false.
    if (entry.format == ExifEntry::Long && entry.longs.size() == 1)
        *value = entry.longs.front();
    else if (entry.format == ExifEntry::Short && entry.shorts.size() == 1)
        *value = entry.shorts.front();
    else
        return false;
    return true;
}

// Position just past the directory's entries, where the next-directory
// pointer lies; 0 when the directory does not fit.
quint64 directoryEnd(const ExifBuffer &block, quint64 position)
{
    if (!block.contains(position, 2))
        return 0;
    const quint64 end = position + 2 + 12 * quint64(block.u16(position));
    return block.contains(end, 4) ? end : 0;
}
} // namespace

ExifThumbnail ExifThumbnail::inJpeg(const unsigned char *buffer, quint64 length)
{
    if (!buffer || length < 4 || buffer[0] != 0xFF || buffer[1] != 0xD8)
        return ExifThumbnail();
    // Segment by segment up to the start of the picture data.
    quint64 at = 2;
    while (at + 4 <= length && buffer[at] == 0xFF) {
        const unsigned char marker = buffer[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        const quint64 size = quint64(buffer[at + 2]) << 8 | buffer[at + 3];
        // The length counts its own two bytes, so the segment ends at at + 2 + size.
        if (size < 2 || at + 2 + size > length)
            break;
        // size - 2 is the payload after the length field, which must hold the six-byte Exif header
        // compared here.
        if (marker == 0xE1 && size >= 8 && std::memcmp(buffer + at + 4, "Exif\0\0", 6) == 0) {
            ExifThumbnail found = inExifSegment(buffer + at + 4, size - 2);
            if (found.isFound())
                found.offset += at + 4;
            return found;
        }
        at += 2 + size;
    }
    return ExifThumbnail();
}

ExifThumbnail ExifThumbnail::inExifSegment(const unsigned char *buffer, quint64 length)
{
    if (!buffer || length < 14 || std::memcmp(buffer, "Exif\0\0", 6) != 0)
        return ExifThumbnail();
    bool little = false;
    if (buffer[6] == 'I' && buffer[7] == 'I')
        little = true;
    else if (!(buffer[6] == 'M' && buffer[7] == 'M'))
        return ExifThumbnail();
    const ExifBuffer block(buffer, length, little);
    if (block.u16(8) != 42)
        return ExifThumbnail();

    const quint64 mainEnd = directoryEnd(block, quint64(block.u32(10)) + ExifEntry::tiffOffset);
    // A zero next-directory pointer means there is no thumbnail directory.
    if (mainEnd == 0 || block.u32(mainEnd) == 0)
        return ExifThumbnail();
    const quint64 directory = quint64(block.u32(mainEnd)) + ExifEntry::tiffOffset;
    if (directoryEnd(block, directory) == 0)
        return ExifThumbnail();

    quint64 offset = 0;
    quint64 size = 0;
    bool hasOffset = false;
    bool hasSize = false;
    const int count = block.u16(directory);
    for (int i = 0; i < count; ++i) {
        const ExifEntry entry = ExifEntry::read(block, directory + 2 + 12 * quint64(i));
        // A repeated tag replaces the earlier result, so the last entry with each tag decides.
        if (entry.tag == JpegOffset)
            hasOffset = single(entry, &offset);
        else if (entry.tag == JpegLength)
            hasSize = single(entry, &size);
    }
    // Fewer than four bytes are rejected, which also keeps the two start bytes checked below
    // inside the range.
    if (!hasOffset || !hasSize || size < 4)
        return ExifThumbnail();
    // Example: JpegOffset 1000 becomes 1006 within the segment; inJpeg then adds the payload
    // start, so an APP1 marker at byte 2 yields 1012 in the file.
    offset += ExifEntry::tiffOffset;
    if (!block.contains(offset, size) || block.byte(offset) != 0xFF || block.byte(offset + 1) != 0xD8)
        return ExifThumbnail();
    ExifThumbnail found;
    found.offset = offset;
    found.length = size;
    return found;
}

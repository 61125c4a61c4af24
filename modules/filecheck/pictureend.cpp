/*
 * Decides whether a picture file reaches the end its format defines by walking its structure, not
 * its pixels. JPEG, PNG and GIF go through ByteWalk, which reads from position 0 in 64 KiB blocks
 * and seeks past data it skips. BMP and WebP compare the size their header gives with the device
 * size. complete seeks back to the position it found, so the caller's reading is undisturbed.
 */
#include "pictureend.h"

#include <QIODevice>

#include <cstring>

namespace {
// Forward reads over a seekable device in large blocks.
class ByteWalk
{
public:
    explicit ByteWalk(QIODevice *device)
        : device(device)
    {
        // A failed rewind makes complete report the picture as incomplete.
        ok = device->seek(0);
    }

    // The next byte, or -1 at the end of the data.
    int next()
    {
        if (at == length && !fill())
            return -1;
        return static_cast<unsigned char>(block[at++]);
    }

    bool skip(qint64 count)
    {
        // Example: with 6 bytes left, skip(10) drops the buffer and seeks 4 bytes past the device
        // position, which already lies after those bytes; a target past the device size fails, so
        // an overlong length reads as truncated.
        const qint64 buffered = length - at;
        if (count <= buffered) {
            at += int(count);
            return true;
        }
        count -= buffered;
        at = length = 0;
        const qint64 target = device->pos() + count;
        if (target > device->size())
            return false;
        return device->seek(target);
    }

    bool read(unsigned char *out, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int byte = next();
            if (byte < 0)
                return false;
            out[i] = static_cast<unsigned char>(byte);
        }
        return true;
    }

    // Skips to just after the next 0xFF byte; false at the end.
    bool toNextFF()
    {
        for (;;) {
            const void *found = std::memchr(block + at, 0xFF, size_t(length - at));
            if (found) {
                at = int(static_cast<const char *>(found) - block) + 1;
                return true;
            }
            at = length;
            if (!fill())
                return false;
        }
    }

    bool ok = false;

private:
    bool fill()
    {
        const qint64 got = device->read(block, sizeof block);
        at = 0;
        // A read error (-1) and the end of data both leave an empty buffer.
        length = got > 0 ? int(got) : 0;
        return length > 0;
    }

    QIODevice *device;
    char block[64 * 1024];
    int at = 0;
    int length = 0;
};

quint32 bigEndian(const unsigned char *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

quint32 littleEndian(const unsigned char *p, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// Segments up to the first scan, then entropy-coded data up to the next
// marker, until the end-of-image marker.
bool jpegComplete(ByteWalk &walk)
{
    if (walk.next() != 0xFF || walk.next() != 0xD8)
        return false;
    for (;;) {
        int marker = walk.next();
        // Segments must follow each other directly; any other byte here fails the walk.
        if (marker != 0xFF)
            return false;
        while (marker == 0xFF)
            marker = walk.next();
        if (marker < 0)
            return false;
        if (marker == 0xD9)
            return true;
        // TEM, the restart markers and a repeated start marker carry no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        unsigned char length[2];
        if (!walk.read(length, 2))
            return false;
        const int segment = length[0] << 8 | length[1];
        if (segment < 2 || !walk.skip(segment - 2))
            return false;
        if (marker != 0xDA)
            continue;
        // Inside a scan 0xFF is followed by 0 (a stuffed byte) or a restart
        // marker; anything else ends the scan.
        for (;;) {
            if (!walk.toNextFF())
                return false;
            int after = walk.next();
            while (after == 0xFF)
                after = walk.next();
            if (after < 0)
                return false;
            if (after == 0 || (after >= 0xD0 && after <= 0xD7))
                continue;
            if (after == 0xD9)
                return true;
            // A marker of the next segment: back into the segment loop.
            unsigned char next[2];
            if (!walk.read(next, 2))
                return false;
            const int size = next[0] << 8 | next[1];
            if (size < 2 || !walk.skip(size - 2))
                return false;
            // Another scan header, as in progressive JPEG, keeps this loop in scan data; other
            // segments return to the outer loop.
            if (after != 0xDA)
                break;
        }
    }
}

bool pngComplete(ByteWalk &walk)
{
    if (!walk.skip(8))
        return false;
    for (;;) {
        unsigned char head[8];
        if (!walk.read(head, 8))
            return false;
        const quint32 length = bigEndian(head);
        if (std::memcmp(head + 4, "IEND", 4) == 0)
            return walk.skip(4); // its CRC
        // Data plus four CRC bytes; example: an IHDR of length 13 skips 17.
        if (!walk.skip(qint64(length) + 4))
            return false;
    }
}

bool subBlocks(ByteWalk &walk)
{
    for (;;) {
        const int size = walk.next();
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (!walk.skip(size))
            return false;
    }
}

bool gifComplete(ByteWalk &walk)
{
    // Six signature bytes and the seven-byte screen descriptor; byte 10 flags a global colour
    // table of 3 << (n + 1) bytes, so n = 7 gives 768.
    unsigned char screen[13];
    if (!walk.read(screen, 13))
        return false;
    if (screen[10] & 0x80 && !walk.skip(3 << ((screen[10] & 7) + 1)))
        return false;
    for (;;) {
        const int block = walk.next();
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            // An extension is its label byte and then data sub-blocks.
            if (walk.next() < 0 || !subBlocks(walk))
                return false;
        } else if (block == 0x2C) {
            // The descriptor's other nine bytes, its separator already read; byte 8 flags a local
            // colour table, and the byte after is the LZW minimum code size.
            unsigned char image[9];
            if (!walk.read(image, 9))
                return false;
            if (image[8] & 0x80 && !walk.skip(3 << ((image[8] & 7) + 1)))
                return false;
            if (walk.next() < 0 || !subBlocks(walk))
                return false;
        } else {
            // Any other byte, or the end of data, fails the walk before a 0x3B trailer.
            return false;
        }
    }
}

// Uncompressed pixel rows must all be there; compressed data has no fixed end.
bool bmpComplete(QIODevice *content)
{
    // Fourteen bytes of file header and a 40-byte info header; the first 30 cover the fields up to
    // the bit count.
    const QByteArray head = content->read(54);
    if (head.size() < 30)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(head.constData());
    const quint32 offset = littleEndian(p + 10, 4);
    const quint32 infoSize = littleEndian(p + 14, 4);
    if (infoSize < 40 || head.size() < 54)
        return true; // an old OS/2 header: nothing checked
    const qint64 width = qint32(littleEndian(p + 18, 4));
    const qint64 height = qint32(littleEndian(p + 22, 4));
    const quint32 bits = littleEndian(p + 28, 2);
    const quint32 compression = littleEndian(p + 30, 4);
    // Only compression 0 or 3 leaves rows of a size computed from the header.
    if (compression != 0 && compression != 3)
        return true;
    // Rows are padded to four bytes; example: width 101 at 24 bits gives (2424 + 31) / 32 * 4 =
    // 304. A negative height marks top-down rows, hence qAbs.
    const qint64 stride = ((qAbs(width) * bits + 31) / 32) * 4;
    return content->size() >= qint64(offset) + stride * qAbs(height);
}

bool webpComplete(QIODevice *content)
{
    const QByteArray head = content->read(12);
    if (head.size() < 12)
        return false;
    // The RIFF size counts the bytes after its first eight; example: 1000 needs at least 1008.
    const quint32 length = littleEndian(reinterpret_cast<const unsigned char *>(head.constData()) + 4, 4);
    return content->size() >= qint64(length) + 8;
}
} // namespace

bool PictureEnd::complete(QIODevice *content, const QByteArray &format)
{
    // A device that cannot be read or rewound is not walked and counts as complete.
    if (!content->isReadable() || content->isSequential())
        return true;
    const qint64 kept = content->pos();
    bool complete = true;
    if (format == "jpeg" || format == "jpg" || format == "png" || format == "gif") {
        ByteWalk walk(content);
        if (!walk.ok)
            complete = false;
        else if (format == "png")
            complete = pngComplete(walk);
        else if (format == "gif")
            complete = gifComplete(walk);
        else
            complete = jpegComplete(walk);
    } else if (format == "bmp" || format == "webp") {
        complete = content->seek(0) && (format == "bmp" ? bmpComplete(content) : webpComplete(content));
    }
    content->seek(kept);
    return complete;
}

#include "zipreadstate.h"

#include "filevalidity.h"
#include "scanstop.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {
// Reads and skips go in steps this size; the read-ahead below the stream
// turns them into large container reads.
const int chunkSize = 64;
// Room for what one input chunk inflates to. How the output is split never
// changes what zlib produces or where it stops, and the loop drains each
// chunk either way; a large buffer lets zlib use its fast path.
const int inflateOutputSize = 16 * 1024;

// A raw inflate stream that is always ended, whichever way the check leaves.
class RawInflate
{
public:
    RawInflate() { live = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~RawInflate()
    {
        if (live)
            inflateEnd(&stream);
    }
    RawInflate(const RawInflate &) = delete;
    RawInflate &operator=(const RawInflate &) = delete;

    bool live = false;
    z_stream stream {};
};
} // namespace

ZipReadState::ZipReadState(const QString &path)
    : container(path)
{
    opened = container.openWithStoreKey(QIODevice::ReadOnly) == VYRCryptoFile::Opened;
    opened = opened && readAhead.open(QIODevice::ReadOnly);
    if (opened)
        stream.setDevice(&readAhead);
}

ZipReadState::~ZipReadState()
{
    stream.setDevice(nullptr);
    readAhead.close();
    if (container.isOpen())
        container.close();
}

bool ZipReadState::atEnd() const
{
    return !opened || stream.atEnd();
}

void ZipReadState::noteShortRead()
{
    if (m_status != Fine)
        return;
    const QDataStream::Status streamStatus = stream.status();
    m_status = streamStatus == QDataStream::ReadPastEnd || streamStatus == QDataStream::ReadCorruptData
                   ? ShortRead
                   : Failed;
}

QByteArray ZipReadState::readField(int n)
{
    unsigned char bytes[8] = {};
    n = std::min(std::max(n, 0), int(sizeof bytes));
    if (currentScanStopped()) {
        m_status = Failed;
    } else if (!opened) {
        if (m_status == Fine)
            m_status = ShortRead;
    } else if (stream.readRawData(reinterpret_cast<char *>(bytes), n) < n) {
        noteShortRead();
    }
    // Most significant byte first: 50 4B 03 04 reads as "04034b50".
    std::reverse(bytes, bytes + n);
    return QByteArray(reinterpret_cast<const char *>(bytes), n).toHex();
}

quint32 ZipReadState::readNumber(int n)
{
    return readField(n).toUInt(nullptr, 16);
}

void ZipReadState::skip(int n)
{
    if (!opened) {
        if (m_status == Fine)
            m_status = ShortRead;
        return;
    }
    const int skipped = stream.skipRawData(n);
    if (m_status != Fine || skipped == n)
        return;
    if (skipped >= 0) {
        m_status = ShortRead;
        return;
    }
    noteShortRead();
}

bool ZipReadState::skipExtraField(quint32 length)
{
    const quint32 zip64Block = 0x0001;
    bool zip64 = false;
    quint32 remaining = length;
    while (remaining >= 4 && m_status == Fine) {
        const quint32 id = readNumber(2);
        const quint32 size = readNumber(2);
        remaining -= 4;
        zip64 = zip64 || id == zip64Block;
        // A block that claims more than the field holds ends the field.
        const quint32 step = std::min(size, remaining);
        skip(int(step));
        remaining -= step;
    }
    skip(int(remaining));
    return zip64;
}

int ZipReadState::checkData(quint32 crc, quint32 size, quint32 uncompressedSize)
{
    // A deflated entry that did not shrink (an empty one, say) is read as
    // it stands, and then normally fails its CRC.
    if (size >= uncompressedSize)
        return checkStored(crc, size);
    return checkDeflated(crc, size, uncompressedSize);
}

int ZipReadState::checkStored(quint32 crc, quint32 size)
{
    uLong sum = crc32(0L, Z_NULL, 0);
    char chunk[chunkSize];
    quint32 remaining = size;
    while (remaining > 0) {
        // A stored photo or video runs to hundreds of megabytes: a dropped
        // check must not read all of it first.
        if (currentScanStopped()) {
            m_status = Failed;
            return FileValidity::Unknown;
        }
        const int want = int(std::min<quint32>(remaining, chunkSize));
        const int got = opened ? stream.readRawData(chunk, want) : -1;
        // Data cut short can never match; don't spin over a size field
        // that promises gigabytes the file doesn't have.
        if (got < want)
            return FileValidity::Bad;
        sum = crc32(sum, reinterpret_cast<const Bytef *>(chunk), uInt(got));
        remaining -= quint32(want);
    }
    return sum == crc ? FileValidity::Good : FileValidity::Bad;
}

int ZipReadState::checkDeflated(quint32 crc, quint32 size, quint32 uncompressedSize)
{
    RawInflate inflater;
    if (!inflater.live)
        return FileValidity::Unknown;
    z_stream &zs = inflater.stream;

    uLong sum = crc32(0L, Z_NULL, 0);
    quint64 produced = 0;
    int result = Z_OK;
    unsigned char input[chunkSize] = {};
    unsigned char output[inflateOutputSize];
    quint32 remaining = size;
    while (remaining > 0) {
        if (currentScanStopped()) {
            m_status = Failed;
            break;
        }
        const int want = int(std::min<quint32>(remaining, chunkSize));
        const int got = opened ? stream.readRawData(reinterpret_cast<char *>(input), want) : -1;
        if (got < want) {
            // The status now decides the walk's verdict; inflating what
            // isn't there would change nothing.
            if (opened)
                noteShortRead();
            else if (m_status == Fine)
                m_status = ShortRead;
            break;
        }
        zs.next_in = input;
        zs.avail_in = uInt(want);
        do {
            zs.next_out = output;
            zs.avail_out = inflateOutputSize;
            result = inflate(&zs, Z_NO_FLUSH);
            const uInt out = inflateOutputSize - zs.avail_out;
            produced += out;
            sum = crc32(sum, output, out);
        } while (result == Z_OK && zs.avail_out == 0);
        remaining -= quint32(want);
        if (result == Z_STREAM_END || result == Z_DATA_ERROR || result == Z_MEM_ERROR
            || result == Z_STREAM_ERROR || result == Z_NEED_DICT)
            break;
    }

    if (result == Z_STREAM_END) {
        if (produced != uncompressedSize)
            return FileValidity::Bad;
        return sum == crc ? FileValidity::Good : FileValidity::Bad;
    }
    if (result == Z_DATA_ERROR)
        return FileValidity::Bad;
    // Compressed size used up before the stream ended, a stop, or zlib trouble.
    return FileValidity::Unknown;
}

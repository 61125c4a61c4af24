#include "readaheaddevice.h"

#include <algorithm>
#include <cstring>

ReadAheadDevice::ReadAheadDevice(QIODevice *source, qint64 blockSize, QObject *parent)
    : QIODevice(parent)
    , m_source(source)
    , m_blockSize(blockSize > 0 ? blockSize : defaultBlockSize)
{
}

ReadAheadDevice::~ReadAheadDevice()
{
    if (isOpen())
        close();
}

bool ReadAheadDevice::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadWrite) != ReadOnly || !m_source || !m_source->isReadable()
        || m_source->isSequential())
        return false;
    m_origin = m_source->pos();
    m_block.reset(new char[size_t(m_blockSize)]);
    m_blockStart = 0;
    m_blockLength = 0;
    // Our own block is the buffer; a second one in QIODevice would only copy.
    return QIODevice::open(mode | Unbuffered);
}

void ReadAheadDevice::close()
{
    QIODevice::close();
    m_block.reset();
    m_blockStart = 0;
    m_blockLength = 0;
}

qint64 ReadAheadDevice::size() const
{
    if (!isOpen())
        return 0;
    return std::max<qint64>(m_source->size() - m_origin, 0);
}

bool ReadAheadDevice::atEnd() const
{
    // Bytes still in the block: no need to ask the source for its size.
    const qint64 at = pos();
    if (isOpen() && at >= m_blockStart && at < m_blockStart + m_blockLength)
        return false;
    return QIODevice::atEnd();
}

qint64 ReadAheadDevice::fill(qint64 position)
{
    m_blockStart = position;
    m_blockLength = 0;
    if (m_source->pos() != m_origin + position && !m_source->seek(m_origin + position))
        return -1;
    const qint64 got = m_source->read(m_block.get(), m_blockSize);
    m_blockLength = std::max<qint64>(got, 0);
    return got;
}

qint64 ReadAheadDevice::readData(char *data, qint64 maxSize)
{
    // QIODevice moves pos() past what this returns, after it returns.
    qint64 at = pos();
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 offset = at - m_blockStart;
        if (offset >= 0 && offset < m_blockLength) {
            const qint64 n = std::min(maxSize - done, m_blockLength - offset);
            std::memcpy(data + done, m_block.get() + offset, size_t(n));
            done += n;
            at += n;
            continue;
        }
        // Asked again at the end each time: the source may have grown, as
        // a direct read would see.
        const qint64 got = fill(at);
        if (got < 0)
            return done > 0 ? done : -1;
        if (got == 0)
            break;
    }
    return done;
}

qint64 ReadAheadDevice::writeData(const char *, qint64)
{
    return -1;
}

#include "chunkbuffer.h"

#include <QIODevice>

#include <cerrno>
#include <cstring>

ChunkBuffer::ChunkBuffer(QIODevice *target)
    : device(target)
    , buffer(new char[size_t(capacity)])
{
}

bool ChunkBuffer::writeOut(const char *data, qint64 length)
{
    errno = 0;
    if (device->write(data, length) == length)
        return true;
    // A short write leaves the error of the write that failed in errno.
    failure = errno ? errno : EIO;
    return false;
}

bool ChunkBuffer::flush()
{
    const qint64 pending = used;
    used = 0;
    return pending == 0 || writeOut(buffer.get(), pending);
}

bool ChunkBuffer::append(const char *data, qint64 length)
{
    if (used + length > capacity && !flush())
        return false;
    if (length >= capacity)
        return writeOut(data, length);
    std::memcpy(buffer.get() + used, data, size_t(length));
    used += length;
    return used < capacity || flush();
}

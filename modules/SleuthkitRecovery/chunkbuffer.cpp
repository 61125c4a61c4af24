#include "chunkbuffer.h"

#include <QIODevice>

#include <cstring>

ChunkBuffer::ChunkBuffer(QIODevice *target)
    : device(target)
    , buffer(new char[size_t(capacity)])
{
}

bool ChunkBuffer::writeOut(const char *data, qint64 length)
{
    return device->write(data, length) == length;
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

#include "chunkbuffer.h"

#include <cerrno>
#include <cstring>

ChunkBuffer::ChunkBuffer()
    : buffer(new char[size_t(capacity)])
{
}

void ChunkBuffer::start(Output *fileOutput)
{
    output = fileOutput;
    used = 0;
    total = 0;
    failure = 0;
}

bool ChunkBuffer::flush()
{
    const qint64 pending = used;
    used = 0;
    if (pending == 0)
        return true;
    errno = 0;
    if (output->writeOut(buffer.get(), pending))
        return true;
    // A short write leaves the error of the write that failed in errno.
    failure = errno ? errno : EIO;
    return false;
}

// Every byte goes through the buffer, which the output may encrypt in
// place, so that the caller's block is never changed.
bool ChunkBuffer::append(const char *data, qint64 length)
{
    total += length;
    while (length > 0) {
        const qint64 taken = qMin(length, capacity - used);
        std::memcpy(buffer.get() + used, data, size_t(taken));
        used += taken;
        data += taken;
        length -= taken;
        if (used == capacity && !flush())
            return false;
    }
    return true;
}

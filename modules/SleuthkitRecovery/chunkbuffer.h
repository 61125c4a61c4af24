#ifndef CHUNKBUFFER_H
#define CHUNKBUFFER_H

#include <QtGlobal>

#include <memory>

class QIODevice;

// Gathers the small blocks of a file walk (a FAT sector is 512 bytes) into
// larger writes, so that the unbuffered container runs its keystreams and a
// system call once per 256 KiB instead of once per block.
class ChunkBuffer
{
public:
    static const qint64 capacity = 256 * 1024;

    explicit ChunkBuffer(QIODevice *device);
    ChunkBuffer(const ChunkBuffer &) = delete;
    ChunkBuffer &operator=(const ChunkBuffer &) = delete;

    // False when a write to the device came up short.
    bool append(const char *data, qint64 length);
    bool flush();
    // The system's error number of the write that came up short, else 0.
    int writeError() const { return failure; }

private:
    bool writeOut(const char *data, qint64 length);

    QIODevice *device;
    std::unique_ptr<char[]> buffer;
    qint64 used = 0;
    int failure = 0;
};

#endif // CHUNKBUFFER_H

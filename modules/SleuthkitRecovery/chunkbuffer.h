#ifndef CHUNKBUFFER_H
#define CHUNKBUFFER_H

#include <QtGlobal>

#include <memory>

// Gathers the small blocks of a file walk (a FAT sector is 512 bytes) into
// larger writes, so that the keystreams and a system call run once per
// 256 KiB instead of once per block; a small file goes out, header and all,
// in one write. One buffer serves a whole scan, file after file.
class ChunkBuffer
{
public:
    static const qint64 capacity = 256 * 1024;

    // Where the gathered bytes go. It may change them in place (encrypt
    // them): they are not used again.
    class Output
    {
    public:
        virtual ~Output() = default;
        // False with errno set when not every byte was written.
        virtual bool writeOut(char *data, qint64 length) = 0;
    };

    ChunkBuffer();
    ChunkBuffer(const ChunkBuffer &) = delete;
    ChunkBuffer &operator=(const ChunkBuffer &) = delete;

    // Starts a file on output; what is still held of the file before is dropped.
    void start(Output *output);
    // False when a write to the output came up short.
    bool append(const char *data, qint64 length);
    bool flush();
    // The system's error number of the write that came up short, else 0.
    int writeError() const { return failure; }
    // Every byte handed over since start(), written or still held.
    qint64 size() const { return total; }

private:
    Output *output = nullptr;
    std::unique_ptr<char[]> buffer;
    qint64 used = 0;
    qint64 total = 0;
    int failure = 0;
};

#endif // CHUNKBUFFER_H

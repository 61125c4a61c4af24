#ifndef SEALEDFILE_H
#define SEALEDFILE_H

#include "chunkbuffer.h"
#include "exclusivefile.h"
#include "storecipher.h"

// One container being written: the chunks of a file walk, the header in
// front of the first, encrypted in place with the scan's cipher and written
// to a new file of the owner's alone.
class SealedFile : public ChunkBuffer::Output
{
public:
    // Makes the file at path; false (errno set) when that fails.
    bool create(StoreCipher *cipher, const QByteArray &path);
    // Puts the header into chunks; call right after create() and start().
    bool writeHeader(ChunkBuffer &chunks);
    bool writeOut(char *data, qint64 length) override;
    bool close() { return file.close(); }
    void remove() { file.remove(); }
    // Bytes written, header included.
    qint64 written() const { return position; }

private:
    StoreCipher *cipher = nullptr;
    StoreCipher::Nonce nonce {};
    ExclusiveFile file;
    qint64 position = 0;
};

#endif // SEALEDFILE_H

/*
 * Writes a container: create() draws a fresh nonce, then each chunk is sealed in place at its
 * running file offset and written out.
 */
#include "sealedfile.h"

#include "vyrcryptofile.h"

#include <cerrno>

bool SealedFile::create(StoreCipher *storeCipher, const QByteArray &path)
{
    cipher = storeCipher;
    position = 0;
    if (!cipher->nextNonce(nonce)) {
        errno = EIO;
        return false;
    }
    return file.create(path);
}

bool SealedFile::writeHeader(ChunkBuffer &chunks)
{
    char header[VYRCryptoFile::headerSize];
    StoreCipher::putHeader(header, nonce);
    return chunks.append(header, sizeof header);
}

bool SealedFile::writeOut(char *data, qint64 length)
{
    if (!cipher->seal(data, length, position, nonce)) {
        errno = EIO;
        return false;
    }
    if (!file.write(data, length))
        return false;
    // Advances only after a successful write, so the next chunk is sealed at its true offset.
    position += length;
    return true;
}

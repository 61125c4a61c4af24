/*
 * Makes QFile read and write a container. open() checks or writes the 16-byte header, and readData
 * and writeData then run every byte through the two keystreams at its own file position. The key
 * is drawn once per process in KeyHolder. Each file, and each StoreCipher, takes a copy that
 * wipeKey clears. Header building and the keystreams come from StoreCipher, so both classes
 * produce the same bytes.
 */
#include "vyrcryptofile.h"

#include "storecipher.h"

#include <QDebug>
#include <QPixmap>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <mutex>

namespace {
// The process-wide working-store key: drawn once, never written anywhere.
class KeyHolder
{
public:
    static const KeyHolder &instance()
    {
        // A function-local static, built on first use with thread-safe initialisation and cleansed
        // at process exit.
        static const KeyHolder holder;
        return holder;
    }
    QByteArray copy() const
    {
        // Every call returns a new array, so each caller can wipe its own copy without touching
        // the holder.
        return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
    }

private:
    KeyHolder()
    {
        // Without a random key the store cannot work, so the process stops rather than go on
        // without one.
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            qFatal("no random source for the working-store key");
    }
    ~KeyHolder() { OPENSSL_cleanse(bytes, sizeof bytes); }
    unsigned char bytes[VYRCryptoFile::keySize];
};

bool isMagic(const char *in)
{
    char expected[VYRCryptoFile::headerSize];
    // Only the first four bytes are compared, so the nonce given to putHeader does not matter
    // here.
    StoreCipher::putHeader(expected, {});
    return std::memcmp(in, expected, 4) == 0;
}
} // namespace

void VYRCryptoFile::CipherContextFree::operator()(EVP_CIPHER_CTX *ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

// The key taken here is replaced by setUpKey when open() is given a key; until then active is
// false and I/O is raw.
VYRCryptoFile::VYRCryptoFile(const QString &name)
    : QFile(name)
    , key(storeKey())
{
}

VYRCryptoFile::~VYRCryptoFile()
{
    // Close while the transform still exists; QFile would flush nothing
    // (the device is unbuffered), but be explicit about the order.
    if (isOpen())
        close();
    // Wiping after close() keeps the key alive for as long as the device can still move bytes.
    wipeKey(key);
    OPENSSL_cleanse(nonce.data(), nonce.size());
}

QByteArray VYRCryptoFile::storeKey()
{
    return KeyHolder::instance().copy();
}

void VYRCryptoFile::wipeKey(QByteArray &copy)
{
    // data() would detach a shared buffer and wipe the fresh duplicate; the
    // bytes actually used are those behind constData(). The whole capacity
    // goes, in case the array once held more than it does now. Literals and
    // raw data have no capacity of their own and are not ours to write.
    if (copy.capacity() > 0)
        OPENSSL_cleanse(const_cast<char *>(copy.constData()), size_t(copy.capacity()));
    // clear() also drops the now-zeroed buffer from this holder.
    copy.clear();
}

bool VYRCryptoFile::setUpKey(const QByteArray &newKey)
{
    // A key shorter than 32 bytes is refused; a longer one is cut to its first 32 bytes.
    if (newKey.size() < keySize)
        return false;
    wipeKey(key);
    key = QByteArray(newKey.constData(), keySize); // own bytes, never shared
    // Each open starts over with two passes.
    passes = 2;
    // reset frees the context of any earlier open, so the same object can be reopened.
    keySchedule.reset(EVP_CIPHER_CTX_new());
    if (!keySchedule
        || EVP_EncryptInit_ex(keySchedule.get(), EVP_aes_128_ctr(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()), nullptr) != 1)
        return false;
    // Set only after the context is ready, so readData and writeData never use a half-built
    // transform.
    active = true;
    return true;
}

bool VYRCryptoFile::applyKeystreams(unsigned char *buffer, qint64 length, qint64 position)
{
    return StoreCipher::applyKeystreams(keySchedule.get(), reinterpret_cast<const unsigned char *>(key.constData()),
                                        nonce.data(), passes, buffer, length, position);
}

int VYRCryptoFile::open(QIODevice::OpenMode mode, const QByteArray &newKey)
{
    // Cleared first so that the header is read or written raw, and a failed open leaves I/O
    // untransformed.
    active = false;
    if (mode & QIODevice::WriteOnly) {
        // Each newly written container gets its own random nonce, so two files never share a
        // keystream by the same key and nonce.
        if (RAND_bytes(nonce.data(), int(nonce.size())) != 1)
            return FileOpenFailed;
        // Unbuffered keeps pos() in readData and writeData equal to the file offset of the bytes
        // passed in, and the keystream position depends on it.
        if (!QFile::open(mode | QIODevice::Unbuffered))
            return FileOpenFailed;
        if (!setUpKey(newKey)) {
            close();
            return KeyCheckFailed;
        }
        // Magic and nonce in clear, then the magic under the keystreams of
        // positions 12 to 15: built here and written in one call.
        unsigned char header[headerSize];
        StoreCipher::putHeader(reinterpret_cast<char *>(header), nonce);
        unsigned char check[headerSize];
        std::memcpy(check, header, sizeof check);
        // All 16 header bytes go through the keystreams from position 0, but only bytes 12 to 15
        // are kept. This gives the encrypted magic without a positioned write.
        if (!applyKeystreams(check, sizeof check, 0)) {
            close();
            active = false;
            return KeyCheckFailed;
        }
        std::memcpy(header + 12, check + 12, 4);
        // Cleared around the write so that writeData does not encrypt the header a second time.
        active = false;
        write(reinterpret_cast<const char *>(header), sizeof header);
        active = true;
        return Opened;
    }
    if (mode & QIODevice::ReadOnly) {
        if (!QFile::open(mode | QIODevice::Unbuffered))
            return FileOpenFailed;
        char header[12];
        const qint64 got = read(header, sizeof header);
        // The checks run in this order so a short file of the wrong kind is reported as not a
        // container. A 7-byte file with the magic gives HeaderTooShort, while 7 other bytes give
        // NotAContainer.
        if (got < 4) {
            close();
            return HeaderTooShort;
        }
        if (!isMagic(header)) {
            close();
            return NotAContainer;
        }
        if (got < 12) {
            close();
            return HeaderTooShort;
        }
        // The nonce must be in place before any keystream is applied, including the key check
        // below.
        std::memcpy(nonce.data(), header + 4, nonce.size());
        if (!setUpKey(newKey)) {
            close();
            return KeyCheckFailed;
        }
        char check[4];
        // active is now set, so these 4 bytes at positions 12 to 15 come back decrypted through
        // readData. Only the right key turns them into the magic again.
        if (read(check, sizeof check) < 4) {
            close();
            active = false;
            return HeaderTooShort;
        }
        if (!isMagic(check)) {
            close();
            active = false;
            return KeyCheckFailed;
        }
        // The file now stands at position 16, where the content begins.
        return Opened;
    }
    return BadMode;
}

int VYRCryptoFile::openWithStoreKey(QIODevice::OpenMode mode)
{
    // The copy lives only for the open, since setUpKey keeps its own bytes.
    QByteArray copy = storeKey();
    const int code = open(mode, copy);
    wipeKey(copy);
    return code;
}

qint64 VYRCryptoFile::readData(char *data, qint64 maxSize)
{
    // This raw path serves the header reads in open() and any use before a key is set up.
    if (!active)
        return QFile::readData(data, maxSize);
    const qint64 position = pos();
    // An unaligned read is padded at the front with offset bytes so the keystream starts on a
    // block boundary. At position 20 the offset is 4, so 4 zero bytes precede the data, the stream
    // starts at block 1 (file byte 16), and the 4 pad bytes are dropped afterwards.
    const qint64 offset = position % 16;
    if (offset == 0) {
        // Block-aligned: decrypt in the caller's buffer, no copy.
        const qint64 n = QFile::readData(data, maxSize);
        if (n > 0 && !applyKeystreams(reinterpret_cast<unsigned char *>(data), n, position))
            return -1;
        return n;
    }
    // The buffer is sized so that a full read of maxSize bytes still fits after the offset bytes
    // of padding.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size_t(maxSize + offset)]);
    std::memset(buffer.get(), 0, size_t(offset));
    const qint64 n = QFile::readData(reinterpret_cast<char *>(buffer.get()) + offset, maxSize);
    if (n > 0) {
        if (!applyKeystreams(buffer.get(), offset + n, position))
            return -1;
        // Only the n bytes actually read are copied out, without the padding.
        std::memcpy(data, buffer.get() + offset, size_t(n));
    }
    return n;
}

qint64 VYRCryptoFile::writeData(const char *data, qint64 size)
{
    if (!active)
        return QFile::writeData(data, size);
    const qint64 position = pos();
    const qint64 offset = position % 16;
    // Same front padding as readData, so the caller's bytes are never changed; the encrypted copy
    // goes to the file.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size_t(size + offset)]);
    std::memset(buffer.get(), 0, size_t(offset));
    std::memcpy(buffer.get() + offset, data, size_t(size));
    if (!applyKeystreams(buffer.get(), offset + size, position))
        return -1;
    // Writes only the size encrypted bytes, leaving out the padding, and returns QFile's count.
    return QFile::writeData(reinterpret_cast<const char *>(buffer.get()) + offset, size);
}

bool VYRCryptoFile::loadPixmap(QPixmap &pixmap, const QString &path, QByteArray &&key)
{
    VYRCryptoFile file(path);
    // open() copies the key into the file object, so the caller's copy can go straight after.
    const int code = file.open(QIODevice::ReadOnly, key);
    // Wiped whatever open() returned, failures included.
    wipeKey(key);
    if (code != Opened) {
        qDebug() << "open failed with code" << code;
        return false;
    }
    // readAll goes through readData, so the content arrives decrypted.
    const QByteArray content = file.readAll();
    file.close();
    if (!pixmap.loadFromData(content)) {
        qDebug() << "failed to load pixmap";
        return false;
    }
    return true;
}

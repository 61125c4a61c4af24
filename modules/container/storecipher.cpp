/*
 * Keeps one AES-128-CTR context keyed once with the store key and one nonce source seeded from
 * RAND_bytes. seal() and VYRCryptoFile both run their bytes through the shared applyKeystreams, so
 * a container sealed here reads back through VYRCryptoFile. nextNonce() hands out nonces from a
 * 4096-byte buffer of keystream.
 */
#include "storecipher.h"

#include "vyrcryptofile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

void StoreCipher::ContextFree::operator()(EVP_CIPHER_CTX *context) const
{
    EVP_CIPHER_CTX_free(context);
}

StoreCipher::StoreCipher()
    : content(EVP_CIPHER_CTX_new())
    , nonceSource(EVP_CIPHER_CTX_new())
{
    // The key is copied into a fixed array and the QByteArray copy is wiped at once, so the only
    // holder left is this object.
    QByteArray copy = VYRCryptoFile::storeKey();
    std::memcpy(key, copy.constData(), sizeof key);
    VYRCryptoFile::wipeKey(copy);
    // The first 16 seed bytes key the nonce source and the last 16 are its initial counter.
    unsigned char seed[32];
    // The conditions short-circuit: a missing context or a failed RAND_bytes skips the inits and
    // leaves valid false.
    valid = content && nonceSource && RAND_bytes(seed, sizeof seed) == 1
        && EVP_EncryptInit_ex(content.get(), EVP_aes_128_ctr(), nullptr, key, nullptr) == 1
        && EVP_EncryptInit_ex(nonceSource.get(), EVP_aes_128_ctr(), nullptr, seed, seed + 16) == 1;
    // The seed is needed only for the init above, so it is wiped on success and on failure alike.
    OPENSSL_cleanse(seed, sizeof seed);
}

StoreCipher::~StoreCipher()
{
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(nonces, sizeof nonces);
}

bool StoreCipher::nextNonce(Nonce &nonce)
{
    if (!valid)
        return false;
    // The buffer starts out marked as used up (nextNonceAt is 4096), so the first call fills it.
    // One fill yields 512 nonces of 8 bytes, and a refill happens whenever fewer than 8 bytes
    // remain.
    if (nextNonceAt + int(nonce.size()) > int(sizeof nonces)) {
        // The keystream itself is the random stream: encrypting zeros.
        std::memset(nonces, 0, sizeof nonces);
        int length = 0;
        if (EVP_EncryptUpdate(nonceSource.get(), nonces, &length, nonces, int(sizeof nonces)) != 1)
            return false;
        // The nonce context keeps its counter across refills, so each fill continues the stream
        // instead of repeating it.
        nextNonceAt = 0;
    }
    std::memcpy(nonce.data(), nonces + nextNonceAt, nonce.size());
    // A nonce that has been handed out is wiped from the buffer, so the remaining pool never holds
    // a copy of it.
    OPENSSL_cleanse(nonces + nextNonceAt, nonce.size());
    nextNonceAt += int(nonce.size());
    return true;
}

void StoreCipher::putHeader(char *header, const Nonce &nonce)
{
    const quint32 magic = VYRCryptoFile::magic;
    for (int i = 0; i < 4; ++i)
        header[i] = header[12 + i] = char((magic >> (8 * i)) & 0xff);
    std::memcpy(header + 4, nonce.data(), nonce.size());
}

bool StoreCipher::seal(char *data, qint64 length, qint64 position, const Nonce &nonce)
{
    if (!valid)
        return false;
    unsigned char *bytes = reinterpret_cast<unsigned char *>(data);
    // Only a write that starts at the file's beginning keeps bytes in clear. A 5-byte piece at
    // position 0 keeps all 5, a 100-byte piece keeps 12, and at any later position nothing stays
    // clear.
    const qint64 clear = position == 0 ? qMin<qint64>(length, 12) : 0;
    unsigned char kept[12];
    std::memcpy(kept, bytes, size_t(clear));
    // Bytes 12 to 15, the second copy of the magic, do go under the keystreams and become the key
    // check.
    if (!applyKeystreams(content.get(), key, nonce.data(), 2, bytes, length, position))
        return false;
    std::memcpy(bytes, kept, size_t(clear));
    return true;
}

bool StoreCipher::applyKeystreams(EVP_CIPHER_CTX *context, const unsigned char *key, const unsigned char *nonce,
                                  int passes, unsigned char *buffer, qint64 length, qint64 position)
{
    // The counter's low 8 bytes hold the block number in big-endian order. For position 32 the
    // block is 2, so bytes 8 to 15 read 00 00 00 00 00 00 00 02.
    const quint64 block = quint64(position) / 16;
    unsigned char counter[16];
    for (int i = 0; i < 8; ++i)
        counter[8 + i] = static_cast<unsigned char>(block >> (56 - 8 * i));
    // Each pass XORs one keystream over the whole buffer, and the passes share the block counter.
    // Because XOR commutes, the order of the passes does not change the result, and the same call
    // both encrypts and decrypts.
    for (int pass = passes - 1; pass >= 0; --pass) {
        for (int i = 0; i < 8; ++i)
            counter[i] = pass != 0 ? nonce[i] ^ key[16 * pass + i] : nonce[i];
        // Passing only a new IV restarts the counter at this block, keeping the key schedule that
        // is already loaded.
        if (EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, counter) != 1)
            return false;
        qint64 done = 0;
        while (done < length) {
            // EVP_EncryptUpdate takes an int length, so larger buffers go through in pieces of at
            // most 2^30 bytes. CTR carries its counter across the pieces.
            const int chunk = int(qMin<qint64>(length - done, 1 << 30));
            int outLength = 0;
            if (EVP_EncryptUpdate(context, buffer + done, &outLength, buffer + done, chunk) != 1)
                return false;
            done += chunk;
        }
    }
    // The counter carries key-derived bytes, so it is wiped. An early return on failure skips this
    // wipe.
    OPENSSL_cleanse(counter, sizeof counter);
    return true;
}

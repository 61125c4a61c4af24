#ifndef STORECIPHER_H
#define STORECIPHER_H

#include <QtGlobal>

#include <array>
#include <memory>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

// The container transform set up once for many containers written in a row
// (one scan): one keyed cipher context on a copy of the working-store key and
// one nonce source, seeded once from the system's random source, so that a
// container costs no key schedule and no trip to the system's source. The
// bytes on disk are those VYRCryptoFile writes and reads.
class StoreCipher
{
public:
    typedef std::array<unsigned char, 8> Nonce;

    StoreCipher();
    ~StoreCipher();
    StoreCipher(const StoreCipher &) = delete;
    StoreCipher &operator=(const StoreCipher &) = delete;

    // False when the key or the nonce source could not be set up.
    bool isValid() const { return valid; }

    // A fresh nonce from the nonce source (AES-128-CTR under a random key:
    // a cryptographically secure stream). False when it fails.
    bool nextNonce(Nonce &nonce);
    // The 16 header bytes as they are before seal(): magic, nonce, magic.
    static void putHeader(char *header, const Nonce &nonce);
    // Turns file bytes [position, position + length) into what goes on disk,
    // in place: the first 12 bytes of a file (magic and nonce) stay in clear.
    // position is a multiple of 16.
    bool seal(char *data, qint64 length, qint64 position, const Nonce &nonce);

    // The two keystreams of the format over buffer, whose first byte lies
    // at the start of block position / 16; shared with VYRCryptoFile.
    static bool applyKeystreams(EVP_CIPHER_CTX *context, const unsigned char *key, const unsigned char *nonce,
                                int passes, unsigned char *buffer, qint64 length, qint64 position);

private:
    struct ContextFree
    {
        void operator()(EVP_CIPHER_CTX *context) const;
    };
    typedef std::unique_ptr<EVP_CIPHER_CTX, ContextFree> Context;

    Context content;
    Context nonceSource;
    unsigned char key[32] = {};
    unsigned char nonces[4096] = {};
    int nextNonceAt = int(sizeof nonces);
    bool valid = false;
};

#endif // STORECIPHER_H

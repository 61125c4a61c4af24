#ifndef VYRCRYPTOFILE_H
#define VYRCRYPTOFILE_H

#include <QByteArray>
#include <QFile>

#include <array>
#include <memory>

class QPixmap;
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

// A working-store container: a 16-byte header (magic in clear, 8-byte nonce,
// encrypted magic as key check) followed by the content, encrypted with two
// AES-128-CTR keystreams taken at the byte's own position.
class VYRCryptoFile : public QFile
{
    Q_OBJECT
public:
    enum OpenResult {
        Opened = 0,
        FileOpenFailed = 1,
        HeaderTooShort = 2,
        NotAContainer = 3,
        KeyCheckFailed = 4,
        BadMode = 5
    };

    static const quint32 magic = 0x46435956; // "VYCF" on disk
    static const int headerSize = 16;
    static const int keySize = 32;

    explicit VYRCryptoFile(const QString &name);
    ~VYRCryptoFile() override;

    using QFile::open;
    int open(QIODevice::OpenMode mode, const QByteArray &key);
    // open() with a copy of the working-store key, wiped right after.
    int openWithStoreKey(QIODevice::OpenMode mode);

    // A fresh copy of the working-store key for one open.
    static QByteArray storeKey();
    // Zeroes the bytes the copy holds, in place, and releases it. A buffer
    // shared with other QByteArrays is wiped for all of them: each holder is
    // a copy of the key, and detaching here would only wipe a duplicate.
    static void wipeKey(QByteArray &copy);

    // Loads the picture stored at path; takes the key copy over and wipes
    // it. An rvalue, so the caller keeps no second holder of the bytes.
    static bool loadPixmap(QPixmap &pixmap, const QString &path, QByteArray &&key);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct CipherContextFree
    {
        void operator()(EVP_CIPHER_CTX *ctx) const;
    };
    typedef std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> CipherContext;

    bool setUpKey(const QByteArray &newKey);
    bool applyKeystreams(unsigned char *buffer, qint64 length, qint64 position);

    bool active = false;
    CipherContext keySchedule;
    QByteArray key;
    std::array<unsigned char, 8> nonce {};
    int passes = 2;
};

#endif // VYRCRYPTOFILE_H

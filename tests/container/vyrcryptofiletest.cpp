/*
 * Tests the encrypted container against an independent model. expectedFile rebuilds the exact file
 * bytes from the store key, the file's nonce and the content, using OpenSSL's AES-128-CTR
 * directly. writeContainer writes in chosen chunk sizes to cover unaligned writes. Other tests
 * check seeking, fresh nonces, open result codes and in-place key wiping.
 */
#include "vyrcryptofile.h"

#include "testimage.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>

#include <memory>

namespace {
// The keystream of one pass from block 0 on, computed with plain EVP calls,
// independently of the container's per-request counter handling.
QByteArray keystream(const QByteArray &key, const QByteArray &nonce8, int length)
{
    // The 8 nonce bytes followed by a zero 64-bit counter form the 16-byte CTR IV, so the stream
    // starts at block 0.
    QByteArray iv = nonce8 + QByteArray(8, '\0');
    QByteArray out(length, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ctr(), nullptr,
                       reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    int outLength = 0;
    // Encrypting a zero buffer in place yields the raw keystream.
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &outLength,
                      reinterpret_cast<const unsigned char *>(out.constData()), length);
    return out;
}

// What the file must hold: magic and nonce in clear, then magic and content
// under both keystreams.
QByteArray expectedFile(const QByteArray &key, const QByteArray &nonce, const QByteArray &content)
{
    QByteArray nonceA = nonce;
    for (int i = 0; i < 8; ++i)
        nonceA[i] = char(nonce[i] ^ key[16 + i]);
    QByteArray magic(4, '\0');
    for (int i = 0; i < 4; ++i)
        magic[i] = char((VYRCryptoFile::magic >> (8 * i)) & 0xff);
    // The first 4 magic bytes and the 8 nonce bytes stay in clear. Then come 4 more magic bytes
    // and the content, so the header is 16 bytes and sizes are content plus 16.
    QByteArray plain = magic + nonce + magic + content;
    const QByteArray a = keystream(key, nonceA, plain.size());
    const QByteArray b = keystream(key, nonce, plain.size());
    // Both keystreams are indexed by file offset, so file byte p uses keystream byte p of each;
    // only AES key bytes 0 to 15 feed the cipher.
    for (int p = 12; p < plain.size(); ++p)
        plain[p] = char(plain[p] ^ a[p] ^ b[p]);
    return plain;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

int writeContainer(const QString &path, const QByteArray &content, QIODevice::OpenMode mode = QIODevice::WriteOnly,
                   const QList<int> &chunks = {})
{
    VYRCryptoFile file(path);
    QByteArray key = VYRCryptoFile::storeKey();
    const int code = file.open(mode, key);
    VYRCryptoFile::wipeKey(key);
    if (code != 0)
        return code;
    int at = 0;
    for (int i = 0; at < content.size(); ++i) {
        // Chunk sizes cycle through the list, and the last chunk is clipped to what remains. With
        // {1, 7, 13, 100, 3} a 124-byte cycle repeats, so most writes start inside a 16-byte
        // block. An empty list writes everything at once; empty content writes nothing.
        const int n = chunks.isEmpty() ? content.size() : qMin(chunks[i % chunks.size()], content.size() - at);
        file.write(content.constData() + at, n);
        at += n;
    }
    file.close();
    return 0;
}
} // namespace

class VYRCryptoFileTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(dir.isValid()); }
    void smallContentRoundTrip();
    void knownAnswer_data();
    void knownAnswer();
    void readsInsideABlock_data();
    void readsInsideABlock();
    void noncesDiffer();
    void openFailures_data();
    void openFailures();
    void readWriteWritesNewHeader();
    void wipeKeyZeroes();
    void loadPixmap();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

void VYRCryptoFileTest::smallContentRoundTrip()
{
    QCOMPARE(writeContainer(path("abc"), "abc"), 0);
    const QByteArray raw = fileBytes(path("abc"));
    // 3 content bytes after the 16-byte header.
    QCOMPARE(raw.size(), 19);
    QCOMPARE(raw.left(4), QByteArray("VYCF"));
    QVERIFY(!raw.contains("abc"));
    int code = -1;
    QCOMPARE(TestImage::readContainer(path("abc"), &code), QByteArray("abc"));
    QCOMPARE(code, 0);
}

void VYRCryptoFileTest::knownAnswer_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("chunks");
    QTest::newRow("one write") << 1000 << QList<int>();
    QTest::newRow("writes starting inside blocks") << 1000 << QList<int>{1, 7, 13, 100, 3};
    QTest::newRow("empty") << 0 << QList<int>();
    // (3 << 20) + 5 is 3 MiB plus 5 bytes. Alternating 65531 and 17 sums to 65548, not a multiple
    // of 16, so the write offsets drift across block boundaries.
    QTest::newRow("large, odd chunks") << (3 << 20) + 5 << QList<int>{65531, 17};
}

void VYRCryptoFileTest::knownAnswer()
{
    QFETCH(int, size);
    QFETCH(QList<int>, chunks);
    const QByteArray content = TestImage::randomBytes(size, 42);
    QCOMPARE(writeContainer(path("kat"), content, QIODevice::WriteOnly, chunks), 0);
    const QByteArray raw = fileBytes(path("kat"));
    QCOMPARE(raw.size(), size + 16);
    QByteArray key = VYRCryptoFile::storeKey();
    // The nonce is taken from the file itself (bytes 4 to 11), since each write picks its own;
    // every other byte must match the model exactly.
    QCOMPARE(raw, expectedFile(key, raw.mid(4, 8), content));
    VYRCryptoFile::wipeKey(key);
    QCOMPARE(TestImage::readContainer(path("kat")), content);
}

void VYRCryptoFileTest::readsInsideABlock_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::newRow("5 bytes at 20") << 20 << 5;
    QTest::newRow("across blocks") << 33 << 40;
    QTest::newRow("aligned") << 48 << 16;
    // Positions count the header: 1000 is content byte 984, so only 40 of the 100 requested bytes
    // remain, and mid() clips the expected bytes the same way.
    QTest::newRow("to the end") << 1000 << 100;
}

void VYRCryptoFileTest::readsInsideABlock()
{
    QFETCH(int, position);
    QFETCH(int, length);
    const QByteArray content = TestImage::randomBytes(1024, 7);
    QCOMPARE(writeContainer(path("seek"), content), 0);
    VYRCryptoFile file(path("seek"));
    QByteArray key = VYRCryptoFile::storeKey();
    QCOMPARE(file.open(QIODevice::ReadOnly, key), 0);
    VYRCryptoFile::wipeKey(key);
    QCOMPARE(file.pos(), qint64(16));
    QCOMPARE(file.size(), qint64(1024 + 16));
    QVERIFY(file.seek(position));
    QCOMPARE(file.read(length), content.mid(position - 16, length));
}

void VYRCryptoFileTest::noncesDiffer()
{
    QCOMPARE(writeContainer(path("one"), "same content"), 0);
    QCOMPARE(writeContainer(path("two"), "same content"), 0);
    const QByteArray a = fileBytes(path("one")), b = fileBytes(path("two"));
    QCOMPARE(a.left(4), b.left(4));
    // Same key and same content, yet nonce and ciphertext differ, so each write draws a fresh
    // nonce.
    QVERIFY(a.mid(4, 8) != b.mid(4, 8));
    QVERIFY(a.mid(16) != b.mid(16));
}

void VYRCryptoFileTest::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    // Expected codes: 1 for a missing file, 2 for a file shorter than the 16-byte header, 3 for a
    // different magic, 4 for a key that does not fit, 5 for a rejected mode. "VYC" fails both the
    // length and the magic test yet gives 2, so length is judged first.
    QTest::newRow("plain file") << "plain" << QByteArray("just some text, not a container") << false
                                << int(QIODevice::ReadOnly) << 3;
    QTest::newRow("10 bytes") << "short" << QByteArray("VYCF123456") << false << int(QIODevice::ReadOnly) << 2;
    QTest::newRow("3 bytes") << "tiny" << QByteArray("VYC") << false << int(QIODevice::ReadOnly) << 2;
    QTest::newRow("missing") << "missing" << QByteArray() << false << int(QIODevice::ReadOnly) << 1;
    QTest::newRow("other key") << "container" << QByteArray() << true << int(QIODevice::ReadOnly) << 4;
    // Append alone sets neither the read bit nor the write bit.
    QTest::newRow("neither mode") << "container" << QByteArray() << false << int(QIODevice::Append) << 5;
}

void VYRCryptoFileTest::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, otherKey);
    QFETCH(int, mode);
    QFETCH(int, expected);
    if (name == QLatin1String("container"))
        QCOMPARE(writeContainer(path(name), "content"), 0);
    else if (!onDisk.isEmpty())
        QVERIFY(TestImage::writeFile(path(name), onDisk));
    VYRCryptoFile file(path(name));
    // 32 'k' bytes act as a key other than the one that wrote the container.
    QByteArray key = otherKey ? QByteArray(32, 'k') : VYRCryptoFile::storeKey();
    QCOMPARE(file.open(QIODevice::OpenMode(mode), key), expected);
    VYRCryptoFile::wipeKey(key);
    // Every failure must leave the device closed.
    QCOMPARE(file.isOpen(), false);
}

void VYRCryptoFileTest::readWriteWritesNewHeader()
{
    QCOMPARE(writeContainer(path("rw"), "old content here"), 0);
    const QByteArray before = fileBytes(path("rw"));
    {
        VYRCryptoFile file(path("rw"));
        QByteArray key = VYRCryptoFile::storeKey();
        // ReadWrite with Truncate starts a fresh container with a new nonce. The inner block
        // destroys file before the bytes are read back.
        QCOMPARE(file.open(QIODevice::ReadWrite | QIODevice::Truncate, key), 0);
        VYRCryptoFile::wipeKey(key);
        QCOMPARE(file.pos(), qint64(16));
        file.write("new");
    }
    QVERIFY(fileBytes(path("rw")).mid(4, 8) != before.mid(4, 8));
    QCOMPARE(TestImage::readContainer(path("rw")), QByteArray("new"));
}

void VYRCryptoFileTest::wipeKeyZeroes()
{
    QByteArray copy = VYRCryptoFile::storeKey();
    QCOMPARE(copy.size(), 32);
    QVERIFY(copy != QByteArray(32, '\0'));
    // A second holder of the same bytes (an implicit copy) sees them wiped:
    // the bytes in use are wiped, not a duplicate made for the wipe.
    const QByteArray other = copy;
    const char *const bytes = copy.constData();
    VYRCryptoFile::wipeKey(copy);
    QVERIFY(copy.isEmpty());
    // The other holder still points at the same buffer and now sees zeros, so wipeKey overwrote
    // the shared bytes rather than detaching a private copy first.
    QCOMPARE(other.constData(), bytes);
    QCOMPARE(other, QByteArray(32, '\0'));
    // A wiped copy cannot open anything.
    QCOMPARE(writeContainer(path("k"), "x"), 0);
    VYRCryptoFile file(path("k"));
    // The emptied key fails as a wrong key, code 4.
    QCOMPARE(file.open(QIODevice::ReadOnly, copy), 4);
    // The holder's key stays what it was.
    QVERIFY(VYRCryptoFile::storeKey() != QByteArray(32, '\0'));

    // Bytes the array does not own (literals, raw data) are left alone.
    static const char raw[] = "not a key copy";
    // fromRawData does not copy, so the wipe must not write into the static literal; the array
    // itself is still emptied.
    QByteArray foreign = QByteArray::fromRawData(raw, sizeof raw - 1);
    VYRCryptoFile::wipeKey(foreign);
    QVERIFY(foreign.isEmpty());
    QCOMPARE(QByteArray(raw), QByteArray("not a key copy"));
}

void VYRCryptoFileTest::loadPixmap()
{
    QCOMPARE(writeContainer(path("picture"), TestImage::makeJpeg(64, 48)), 0);
    QPixmap pixmap;
    QVERIFY(VYRCryptoFile::loadPixmap(pixmap, path("picture"), VYRCryptoFile::storeKey()));
    QCOMPARE(pixmap.size(), QSize(64, 48));

    // The copy handed over is wiped where it lies, whoever else holds it.
    QByteArray key = VYRCryptoFile::storeKey();
    const QByteArray watch = key;
    // Moving the key hands over the buffer that watch shares, so watch seeing zeros shows that the
    // wipe acts on the caller's bytes.
    QVERIFY(VYRCryptoFile::loadPixmap(pixmap, path("picture"), std::move(key)));
    QCOMPARE(watch, QByteArray(32, '\0'));

    QCOMPARE(writeContainer(path("garbage"), "not a picture"), 0);
    // ignoreMessage also fails the test if the expected debug line is never printed.
    QTest::ignoreMessage(QtDebugMsg, "failed to load pixmap");
    QVERIFY(!VYRCryptoFile::loadPixmap(pixmap, path("garbage"), VYRCryptoFile::storeKey()));
    key = VYRCryptoFile::storeKey();
    const QByteArray watchFailed = key;
    QTest::ignoreMessage(QtDebugMsg, "open failed with code 1");
    QVERIFY(!VYRCryptoFile::loadPixmap(pixmap, path("absent"), std::move(key)));
    // A failed open still wipes the handed-over key.
    QCOMPARE(watchFailed, QByteArray(32, '\0'));
}

QTEST_MAIN(VYRCryptoFileTest)
#include "vyrcryptofiletest.moc"

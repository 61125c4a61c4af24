/*
 * Builds test fixtures from external tools and Qt. run wraps QProcess with merged output and an
 * exit-code check, and makeFat and makeExt4 use it to turn a sparse file into a populated FAT or
 * ext4 image. The other helpers write and hash files, decrypt a container with the store key, and
 * make JPEG, GIF and pseudo-random data, so tests can compare exact bytes.
 */
#include "testimage.h"

#include "vyrcryptofile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QVector>
#include <QProcess>
#include <QProcessEnvironment>

namespace TestImage {

bool run(const QString &program, const QStringList &arguments, QString *output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for every command, so the mtools commands that makeFat runs skip their sanity checks on
    // the image.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        if (output)
            *output = program + QStringLiteral(": could not start");
        return false;
    }
    // Closing stdin lets a program that reads input see end of file instead of waiting until the
    // timeout.
    process.closeWriteChannel();
    const bool done = process.waitForFinished(timeoutMs);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A timeout, a crash or a non-zero exit all give false; output is still filled with whatever
    // was written.
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

namespace {
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool makeSparse(const QString &imagePath, int sizeMiB)
{
    QFile::remove(imagePath);
    QFile file(imagePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Removing the file first and then resizing an empty file leaves a hole of the full size. The
    // qint64 cast keeps sizes such as 4096 MiB from overflowing int.
    return file.resize(qint64(sizeMiB) * 1024 * 1024);
}
} // namespace

bool makeFat(const QString &imagePath, int fatBits, int sizeMiB, const QString &sourceDir,
             const QStringList &deletePaths, QString *error)
{
    QString out;
    if (!makeSparse(imagePath, sizeMiB))
        return fail(error, QStringLiteral("cannot create ") + imagePath);
    if (!run(QStringLiteral("mkfs.fat"), {QStringLiteral("-F"), QString::number(fatBits),
                                          QStringLiteral("-n"), QStringLiteral("TESTDISK"), imagePath},
             &out))
        return fail(error, QStringLiteral("mkfs.fat: ") + out);
    const QString image = QStringLiteral("-i") + imagePath;
    QDir source(sourceDir);
    // Folders first (parents before children), then the files.
    QDirIterator dirs(sourceDir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    QStringList folders;
    while (dirs.hasNext())
        folders << source.relativeFilePath(dirs.next());
    // Sorting by slash count puts "a" before "a/b" before "a/b/c", so each folder's parent is
    // already made when mmd runs; ties sort by name for a fixed order.
    std::sort(folders.begin(), folders.end(),
              [](const QString &a, const QString &b) { return a.count('/') < b.count('/') || (a.count('/') == b.count('/') && a < b); });
    for (const QString &folder : folders) {
        if (!run(QStringLiteral("mmd"), {image, QStringLiteral("::/") + folder}, &out))
            return fail(error, QStringLiteral("mmd: ") + out);
    }
    QDirIterator files(sourceDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList names;
    while (files.hasNext())
        names << source.relativeFilePath(files.next());
    names.sort();
    for (const QString &name : names) {
        // -o overwrites an existing name on the image without asking.
        if (!run(QStringLiteral("mcopy"), {image, QStringLiteral("-o"), source.filePath(name),
                                           QStringLiteral("::/") + name},
                 &out))
            return fail(error, QStringLiteral("mcopy: ") + out);
    }
    for (const QString &path : deletePaths) {
        // Whether a path is a folder is read from sourceDir, not from the image, so each deleted
        // path must still exist in the source tree. Folders go to mdeltree and files to mdel.
        const bool isDir = QFileInfo(source.filePath(path)).isDir();
        if (!run(isDir ? QStringLiteral("mdeltree") : QStringLiteral("mdel"),
                 {image, QStringLiteral("::/") + path}, &out))
            return fail(error, QStringLiteral("mdel: ") + out);
    }
    return true;
}

bool makeExt4(const QString &imagePath, int sizeMiB, const QString &sourceDir, QString *error)
{
    QString out;
    if (!makeSparse(imagePath, sizeMiB))
        return fail(error, QStringLiteral("cannot create ") + imagePath);
    // -F makes mke2fs format a plain file, and -d copies sourceDir into the new file system in the
    // same call.
    if (!run(QStringLiteral("mke2fs"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-t"),
                                        QStringLiteral("ext4"), QStringLiteral("-d"), sourceDir, imagePath},
             &out))
        return fail(error, QStringLiteral("mke2fs: ") + out);
    return true;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure; a failed mkpath shows up as the open failing.
    return file.write(data) == data.size();
}

QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which never equals a 64-character hex digest.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

QByteArray readContainer(const QString &path, int *code)
{
    VYRCryptoFile file(path);
    const int result = file.openWithStoreKey(QIODevice::ReadOnly);
    // The open result is reported before the check, so callers get the failure code even though
    // the returned content is then empty.
    if (code)
        *code = result;
    if (result != VYRCryptoFile::Opened)
        return QByteArray();
    return file.readAll();
}

QByteArray makeJpeg(int width, int height, int quality)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255) / qMax(1, width - 1), (y * 255) / qMax(1, height - 1), (x ^ y) & 0xff);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

QByteArray makeGif(int frames)
{
    QByteArray gif("GIF89a", 6);
    gif.append("\x04\x00\x04\x00\x80\x00\x00", 7);           // 4x4, global table of 2 colours
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    for (int frame = 0; frame < frames; ++frame) {
        gif.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);   // graphic control
        gif.append("\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00", 10);
        gif.append(char(2));                                 // code size: clear 4, end 5, 3 bits
        QVector<int> codes;
        // Each pair of pixels is coded as a clear code and two colour indices, so the decoder's
        // table is reset before it grows and every code stays 3 bits wide. Adding frame flips the
        // pattern, so consecutive frames differ. 8 pairs give 24 codes, and the end code follows.
        for (int pixel = 0; pixel < 16; pixel += 2)
            codes << 4 << (pixel + frame) % 2 << (pixel + frame + 1) % 2;
        codes << 5;
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Codes are packed least significant bit first: each code is shifted above the pending
        // bits, and whole bytes are flushed. 25 codes make 75 bits, so 9 full bytes leave 3 bits,
        // which become a 10th byte.
        for (int code : codes) {
            bits |= quint32(code) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        }
        if (count > 0)
            data.append(char(bits & 0xff));
        // The data fits one sub-block of under 256 bytes, written as its length, the bytes, then a
        // zero terminator.
        gif.append(char(data.size())).append(data).append(char(0));
    }
    gif.append(char(0x3b));
    return gif;
}

QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // xorshift32 keeps a zero state at zero forever, so seed 0 is replaced by 1; the same seed
    // always gives the same bytes.
    quint32 state = seed ? seed : 1u;
    for (int i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = char(state & 0xff);
    }
    return bytes;
}

} // namespace TestImage

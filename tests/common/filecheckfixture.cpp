/*
 * Makes inputs for the file checks: a container written through VYRCryptoFile, and archives that a
 * Python 3 script writes to a file whose bytes are then read back. buildWithPython passes a fresh
 * file name under workDir as the script's first argument, reads that file and removes it. Both
 * scripts seed Python's random generator before building.
 */
#include "filecheckfixture.h"

#include "testimage.h"
#include "vyrcryptofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace FileCheckFixture {

bool writeContainer(const QString &path, const QByteArray &data, const QByteArray &key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    VYRCryptoFile container(path);
    // An empty key selects the working-store key; the copy goes to wipeKey right after open,
    // before the result is checked, so both paths hand it over.
    QByteArray copy = key.isEmpty() ? VYRCryptoFile::storeKey() : key;
    const int opened = container.open(QIODevice::WriteOnly, copy);
    VYRCryptoFile::wipeKey(copy);
    if (opened != VYRCryptoFile::Opened)
        return false;
    // A short write counts as failure, and the container is closed either way.
    const bool written = container.write(data) == data.size();
    container.close();
    return written;
}

bool runPython(const QString &script, const QStringList &arguments, QString *output)
{
    return TestImage::run(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments,
                          output);
}

QByteArray buildWithPython(const QString &script, const QString &workDir, QString *error)
{
    // A UUID name keeps builds that share workDir apart.
    const QString out = QDir(workDir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString output;
    // On failure *error gets the script's combined output.
    if (!runPython(script, {out}, &output)) {
        if (error)
            *error = output;
        return QByteArray();
    }
    // A script that succeeds but writes nothing gives empty bytes, as readFile does for a missing
    // file.
    const QByteArray bytes = readFile(out);
    QFile::remove(out);
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString documentZipScript()
{
    return QStringLiteral(R"(
import sys, zipfile, random
random.seed(4)
words = ['alpha', 'beta', 'gamma', 'delta', 'epsilon', 'zeta']
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('word/document.xml', ' '.join(random.choice(words) for _ in range(20000)), zipfile.ZIP_DEFLATED)
    z.writestr('word/media/image1.bin', bytes(random.randrange(256) for _ in range(3000)), zipfile.ZIP_STORED)
    z.writestr('[Content_Types].xml', '<Types>' + '<Default/>' * 50 + '</Types>', zipfile.ZIP_DEFLATED)
    z.writestr('docProps/app.xml', '<Properties/>' * 3, zipfile.ZIP_DEFLATED)
)");
}

QString largeZipScript(int mib)
{
    // %1 becomes mib before Python runs. The loop stops once the payload written reaches mib << 20
    // bytes, so it may pass that by up to one entry: a text block of at most 4 MiB or the 1 MiB of
    // noise. Every eighth entry is stored noise; the others are deflated text blocks taken in turn
    // from six.
    return QStringLiteral(R"(
import random, sys, zipfile
path, mib = sys.argv[1], %1
random.seed(11)
words = [''.join(random.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(random.randint(2, 9)))
         for _ in range(5000)]
blocks = [' '.join(random.choices(words, k=700000)).encode()[:4 << 20] for _ in range(6)]
noise = random.randbytes(1 << 20)
done, i = 0, 0
with zipfile.ZipFile(path, 'w') as z:
    while done < mib << 20:
        if i % 8 == 7:
            z.writestr('media/blob%04d.bin' % i, noise, zipfile.ZIP_STORED)
            done += len(noise)
        else:
            block = blocks[i % len(blocks)]
            z.writestr('xl/worksheets/sheet%04d.xml' % i, block, zipfile.ZIP_DEFLATED)
            done += len(block)
        i += 1
)").arg(mib);
}

} // namespace FileCheckFixture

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
    QByteArray copy = key.isEmpty() ? VYRCryptoFile::storeKey() : key;
    const int opened = container.open(QIODevice::WriteOnly, copy);
    VYRCryptoFile::wipeKey(copy);
    if (opened != VYRCryptoFile::Opened)
        return false;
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
    const QString out = QDir(workDir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString output;
    if (!runPython(script, {out}, &output)) {
        if (error)
            *error = output;
        return QByteArray();
    }
    const QByteArray bytes = readFile(out);
    QFile::remove(out);
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace FileCheckFixture

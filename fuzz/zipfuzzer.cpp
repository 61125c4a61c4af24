// Runs the ZIP walk over arbitrary bytes. The validator reads stored copies
// only through the working-store container, so each input is written into
// a real container first (in memory-backed /dev/shm when there is one).
#include "vyrcryptofile.h"
#include "zipvalidator.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
QString containerPath()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                         : QDir::tempPath();
        dir.reset(new QTemporaryDir(base + QStringLiteral("/zipfuzzer-XXXXXX")));
    }
    return dir->filePath(QStringLiteral("stored"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = containerPath();
    {
        VYRCryptoFile container(path);
        QByteArray key = VYRCryptoFile::storeKey();
        const int opened = container.open(QIODevice::WriteOnly | QIODevice::Truncate, key);
        VYRCryptoFile::wipeKey(key);
        if (opened != VYRCryptoFile::Opened)
            __builtin_trap();
        if (container.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            __builtin_trap();
    }
    const int verdict = ZipValidator::instance()->validate(path);
    if (verdict < 0 || verdict > 2)
        __builtin_trap();
    return 0;
}

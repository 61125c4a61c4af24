#include "qimagevalidator.h"

#include "filevalidity.h"
#include "vyrcryptofile.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {
QImageValidator *const instanceAtStart = QImageValidator::instance();
} // namespace

QImageValidator *QImageValidator::instance()
{
    static QImageValidator *const validator = new QImageValidator;
    return validator;
}

bool QImageValidator::supports(const QString &suffix)
{
    // Asked afresh: the list depends on the plugins found at run time.
    return QImageReader::supportedImageFormats().contains(suffix.toLower().toUtf8());
}

int QImageValidator::validate(const QString &path)
{
    VYRCryptoFile container(path);
    QByteArray key = VYRCryptoFile::storeKey();
    const int opened = container.open(QIODevice::ReadOnly, key);
    VYRCryptoFile::wipeKey(key);
    if (opened != VYRCryptoFile::Opened)
        return FileValidity::Unknown;

    // Stored copies have no suffix, so the reader goes by the content.
    QImageReader reader(&container, QFileInfo(path).suffix().toUtf8());
    int verdict = FileValidity::Bad;
    if (reader.canRead() && !reader.read().isNull())
        verdict = FileValidity::Good;
    else
        qDebug() << "Image" << path << "error:" << reader.errorString();
    container.close();
    return verdict;
}

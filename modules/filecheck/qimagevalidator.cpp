#include "qimagevalidator.h"

#include "decoderwarnings.h"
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
    const int opened = container.openWithStoreKey(QIODevice::ReadOnly);
    if (opened != VYRCryptoFile::Opened)
        return FileValidity::Unknown;

    const int verdict = judge(&container, path);
    container.close();
    return verdict;
}

int QImageValidator::judge(QIODevice *content, const QString &path, QImage *picture)
{
    // Stored copies have no suffix, so the reader goes by the content.
    QImageReader reader(content, QFileInfo(path).suffix().toUtf8());
    QImage decoded;
    QString damage;
    if (reader.canRead()) {
        DecoderWarnings warnings;
        decoded = reader.read();
        damage = warnings.firstWarning();
    }
    if (decoded.isNull())
        qDebug() << "Image" << path << "error:" << reader.errorString();
    else if (!damage.isEmpty()) {
        // Decoded, but the reader had to make up what the data lacked.
        qDebug() << "Image" << path << "error:" << damage;
        decoded = QImage();
    }
    if (picture)
        *picture = decoded;
    return decoded.isNull() ? FileValidity::Bad : FileValidity::Good;
}

/*
 * Holds a thumbnail either as a plain pixmap or as PNG or JPEG bytes with their size and a
 * process-wide key. fromImage encodes the picture and stamps a fresh key. pixmap() decodes on
 * demand and keeps the result in QPixmapCache under that key, so copies sharing the bytes share
 * one decoded pixmap.
 */
#include "compactthumbnail.h"

#include <QBuffer>
#include <QPixmapCache>

#include <atomic>
#include <utility>

namespace {
// Small pictures need a high quality to stay visually the same.
const int jpegQuality = 92;

// Each encoded thumbnail takes the next value, starting at 1, so cache entries of different
// pictures do not collide.
std::atomic<quint64> lastKey(0);

QString cacheKey(quint64 key)
{
    return QStringLiteral("vyr-thumbnail-") + QString::number(key);
}

// Painting code reads thumbnails as QPixmap from item data.
void registerType()
{
    // Static initialisation runs the lambda once per process, whichever thread builds the first
    // thumbnail.
    static const bool registered = [] {
        qRegisterMetaType<CompactThumbnail>();
        return QMetaType::registerConverter<CompactThumbnail, QPixmap>(&CompactThumbnail::pixmap);
    }();
    Q_UNUSED(registered)
}
} // namespace

CompactThumbnail::CompactThumbnail()
    : key(0)
{
    registerType();
}

CompactThumbnail::CompactThumbnail(const QPixmap &pixmap)
    : plain(pixmap)
    , key(0)
{
    registerType();
}

CompactThumbnail::CompactThumbnail(const CompactThumbnail &other) = default;

// The source is left empty with key 0, so it reads as null.
CompactThumbnail::CompactThumbnail(CompactThumbnail &&other) noexcept
    : plain(std::exchange(other.plain, QPixmap()))
    , encoded(std::exchange(other.encoded, QByteArray()))
    , encodedSize(std::exchange(other.encodedSize, QSize()))
    , key(std::exchange(other.key, 0))
{
}

CompactThumbnail &CompactThumbnail::operator=(const CompactThumbnail &other) = default;

CompactThumbnail &CompactThumbnail::operator=(CompactThumbnail &&other) noexcept
{
    plain = std::exchange(other.plain, QPixmap());
    encoded = std::exchange(other.encoded, QByteArray());
    encodedSize = std::exchange(other.encodedSize, QSize());
    key = std::exchange(other.key, 0);
    return *this;
}

CompactThumbnail::~CompactThumbnail() = default;

CompactThumbnail CompactThumbnail::fromImage(const QImage &image, bool exact)
{
    CompactThumbnail thumbnail;
    if (image.isNull())
        return thumbnail;
    QBuffer buffer(&thumbnail.encoded);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency.
    const bool lossless = exact || image.hasAlphaChannel();
    // On a failed save the partial bytes are dropped, so the result stays null with key 0.
    if (!image.save(&buffer, lossless ? "PNG" : "JPG", lossless ? -1 : jpegQuality)) {
        thumbnail.encoded.clear();
        return thumbnail;
    }
    // Releases the spare capacity the buffer grew while writing, since these bytes stay in memory
    // for long.
    thumbnail.encoded.squeeze();
    thumbnail.encodedSize = image.size();
    thumbnail.key = ++lastKey;
    return thumbnail;
}

bool CompactThumbnail::isNull() const
{
    return encoded.isEmpty() && plain.isNull();
}

QSize CompactThumbnail::size() const
{
    return encoded.isEmpty() ? plain.size() : encodedSize;
}

int CompactThumbnail::width() const
{
    return size().width();
}

int CompactThumbnail::height() const
{
    return size().height();
}

QPixmap CompactThumbnail::pixmap() const
{
    if (encoded.isEmpty())
        return plain;
    const QString name = cacheKey(key);
    QPixmap decoded;
    // A hit skips decoding; once the cache evicts the entry, the bytes are decoded again.
    if (QPixmapCache::find(name, &decoded))
        return decoded;
    decoded = QPixmap::fromImage(QImage::fromData(encoded));
    QPixmapCache::insert(name, decoded);
    return decoded;
}

QImage CompactThumbnail::toImage() const
{
    return pixmap().toImage();
}

int CompactThumbnail::byteCount() const
{
    if (!encoded.isEmpty())
        return encoded.size();
    // A plain pixmap counts the bytes of its image form: a 64x64 picture at 32 bits gives 16384.
    return plain.isNull() ? 0 : int(plain.toImage().sizeInBytes());
}

CompactThumbnail::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

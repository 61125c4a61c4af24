#ifndef COMPACTTHUMBNAIL_H
#define COMPACTTHUMBNAIL_H

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSize>
#include <QVariant>

// A thumbnail kept small while tens of thousands of files are listed: a
// photo's picture is held encoded and made a pixmap when painted, through
// QPixmapCache; a shared pixmap (a file-type icon) is held as it is.
// Copies share their data. In a QVariant it converts to a QPixmap.
class CompactThumbnail
{
public:
    CompactThumbnail();
    CompactThumbnail(const QPixmap &pixmap);
    CompactThumbnail(const CompactThumbnail &other);
    CompactThumbnail(CompactThumbnail &&other) noexcept;
    CompactThumbnail &operator=(const CompactThumbnail &other);
    CompactThumbnail &operator=(CompactThumbnail &&other) noexcept;
    ~CompactThumbnail();

    // Any thread. exact keeps every pixel (a picture that was not lossy
    // to begin with); otherwise it is kept as a JPEG.
    static CompactThumbnail fromImage(const QImage &image, bool exact = false);

    bool isNull() const;
    QSize size() const;
    int width() const;
    int height() const;
    // GUI thread only: decoded once and kept while the cache has room.
    QPixmap pixmap() const;
    // The picture as painted, as QPixmap::toImage() gives it.
    QImage toImage() const;
    // The bytes held for the picture, shared among copies.
    int byteCount() const;

    operator QVariant() const;

private:
    QPixmap plain;
    QByteArray encoded;
    QSize encodedSize;
    quint64 key;
};

Q_DECLARE_METATYPE(CompactThumbnail)

#endif // COMPACTTHUMBNAIL_H

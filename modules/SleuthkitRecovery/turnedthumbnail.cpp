#include "turnedthumbnail.h"

#include <QImage>
#include <QTransform>

#include <map>
#include <tuple>

namespace {
// Below this many pixels turning is cheap and the plain route is taken.
const qint64 smallPicture = 1 << 20;
const int keptSamplings = 8;
const quint32 numberBits = 0xffffff;

// Which turned pixel the fit puts at every thumbnail pixel, learned by
// fitting turned-size pictures whose pixels carry their own coordinates
// (plus one, so that a pixel the fit leaves unpainted keeps its fill and
// reads as no coordinate). Pixel values do not change where the fast fit
// samples, so a real picture of that size is fitted the same way.
struct Sampling
{
    QImage columns; // x + 1, or the unpainted fill
    QImage rows;    // y + 1, or the unpainted fill
};

QImage fitted(QImage probe, const QSize &box)
{
    return QPixmap::fromImage(std::move(probe)).scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation).toImage();
}

Sampling learn(const QSize &turned, const QSize &box)
{
    const int w = turned.width();
    const int h = turned.height();
    Sampling sampling;
    QImage probe(turned, QImage::Format_RGB32);
    if (probe.isNull())
        return sampling;
    // One probe with the pixel's number when the numbers fit, else one per axis.
    const bool numbered = qint64(w) * h < qint64(numberBits);
    for (int y = 0; y < h; ++y) {
        quint32 *line = reinterpret_cast<quint32 *>(probe.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xff000000u | quint32(numbered ? y * w + x + 1 : x + 1);
    }
    sampling.columns = fitted(std::move(probe), box);
    if (numbered)
        return sampling;
    probe = QImage(turned, QImage::Format_RGB32);
    if (probe.isNull())
        return Sampling();
    for (int y = 0; y < h; ++y) {
        quint32 *line = reinterpret_cast<quint32 *>(probe.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xff000000u | quint32(y + 1);
    }
    sampling.rows = fitted(std::move(probe), box);
    return sampling;
}

// GUI thread only, like every picture operation of the model.
const Sampling &samplingFor(const QSize &turned, const QSize &box)
{
    static std::map<std::tuple<int, int, int, int>, Sampling> known;
    const auto key = std::make_tuple(turned.width(), turned.height(), box.width(), box.height());
    auto it = known.find(key);
    if (it == known.end()) {
        if (known.size() >= size_t(keptSamplings))
            known.clear();
        it = known.emplace(key, learn(turned, box)).first;
    }
    return it->second;
}
} // namespace

QPixmap TurnedThumbnail::plain(const QPixmap &picture, const QSize &box)
{
    return picture.transformed(QTransform().rotate(90), Qt::FastTransformation)
        .scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
}

QPixmap TurnedThumbnail::make(const QPixmap &picture, const QSize &box)
{
    const QImage source = picture.toImage();
    if (source.format() != QImage::Format_RGB32 || source.devicePixelRatio() != 1.0
        || qint64(source.width()) * source.height() < smallPicture)
        return plain(picture, box);
    const int sourceHeight = source.height();
    const QSize turned(sourceHeight, source.width());
    const Sampling &sampling = samplingFor(turned, box);
    if (sampling.columns.isNull())
        return plain(picture, box);

    const bool numbered = sampling.rows.isNull();
    QImage thumbnail(sampling.columns.size(), QImage::Format_RGB32);
    if (thumbnail.isNull())
        return plain(picture, box);
    for (int ty = 0; ty < thumbnail.height(); ++ty) {
        const quint32 *columns = reinterpret_cast<const quint32 *>(sampling.columns.constScanLine(ty));
        const quint32 *rows = numbered ? nullptr : reinterpret_cast<const quint32 *>(sampling.rows.constScanLine(ty));
        quint32 *out = reinterpret_cast<quint32 *>(thumbnail.scanLine(ty));
        for (int tx = 0; tx < thumbnail.width(); ++tx) {
            const quint32 first = columns[tx] & numberBits;
            const quint32 second = numbered ? 1 : rows[tx] & numberBits;
            if (first == 0 || second == 0) {
                out[tx] = columns[tx];
                continue;
            }
            int x, y;
            if (numbered) {
                x = int((first - 1) % quint32(turned.width()));
                y = int((first - 1) / quint32(turned.width()));
            } else {
                x = int(first - 1);
                y = int(second - 1);
            }
            // Turned clockwise: turned (x, y) is source (y, height - 1 - x).
            out[tx] = reinterpret_cast<const quint32 *>(source.constScanLine(sourceHeight - 1 - x))[y];
        }
    }
    return QPixmap::fromImage(std::move(thumbnail));
}

/*
 * Supplies file and resource icons through the global QPixmapCache. File icons are looked up by
 * suffix through a replaceable lookup, which defaults to ThemeIconLookup::pixmapForName, and fall
 * back to the icon provider. Composites centre a file's icon on a background picture. Results are
 * cached under the suffix, the resource path, or the background and path joined by "_C_". The
 * compiled resources are registered once, when the first IconCache is built.
 */
#include "iconcache.h"

#include "themeiconlookup.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerCompiledPictures()
{
    Q_INIT_RESOURCE(res);
}

namespace {
QPixmap lastSizePixmap(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return QPixmap();
    return icon.pixmap(sizes.last(), QIcon::Normal, QIcon::Off);
}
} // namespace

IconCache::IconCache()
    : shellLookup(&ThemeIconLookup::pixmapForName)
{
    initResources();
}

IconCache *IconCache::instance()
{
    static IconCache *cache = new IconCache;
    return cache;
}

void IconCache::initResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        registerCompiledPictures();
    }
}

void IconCache::setShellLookup(ShellLookup lookup)
{
    shellLookup = lookup ? std::move(lookup) : ShellLookup(&ThemeIconLookup::pixmapForName);
}

QIcon IconCache::iconForFile(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Programs carry their own icons; only the file itself can show them.
    if ((suffix.isEmpty() || suffix == QLatin1String("exe")) && info.exists())
        return provider.icon(info);

    QPixmap picture;
    if (QPixmapCache::find(suffix, &picture))
        return QIcon(picture);

    // The lookup sees only the suffix, so all files sharing it share one cached picture. A null
    // answer is not cached, so the provider is asked again on each call.
    picture = shellLookup(QStringLiteral("foo.") + suffix);
    if (picture.isNull())
        return provider.icon(info);
    QPixmapCache::insert(suffix, picture);
    return QIcon(picture);
}

QPixmap IconCache::pixmapFromResource(const QString &path)
{
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    const QIcon icon(path);
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return QPixmap();
    // With a double-resolution variant the last size is the variant's; it is
    // drawn at the base picture's size.
    picture = icon.pixmap(sizes.last(), QIcon::Normal, QIcon::Off);
    // The ratio is the number of sizes: with 32 and 64 available, the 64-pixel pixmap gets ratio 2
    // and draws at 32.
    picture.setDevicePixelRatio(sizes.size());
    QPixmapCache::insert(path, picture);
    return picture;
}

QIcon IconCache::compositeIcon(const QString &background, const QString &path)
{
    const QString key = background + QStringLiteral("_C_") + path;
    // With no file there is nothing to overlay, and nothing is cached.
    if (path.isEmpty())
        return QIcon(background);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return QIcon(cached);

    QPixmap back = lastSizePixmap(QIcon(background));
    QPixmap front = lastSizePixmap(iconForFile(path));
    // Placed by pixel sizes, so both are painted one pixel per pixel.
    back.setDevicePixelRatio(1);
    front.setDevicePixelRatio(1);

    // The composite takes the background's pixel size. A background with no sizes gives a null
    // pixmap and a null image, and so an empty icon.
    QImage image(back.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return QIcon();
    // Filling with 0 makes any pixel the background does not cover transparent.
    image.fill(0);
    {
        // The painter must finish before the image is converted, so it lives in its own block.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, back);
        // Integer halves centre the front: a 64-pixel back and a 32-pixel front put it at 16.
        painter.drawPixmap(back.width() / 2 - front.width() / 2,
                           back.height() / 2 - front.height() / 2, front);
    }
    const QPixmap composite = QPixmap::fromImage(image);
    QPixmapCache::insert(key, composite);
    return QIcon(composite);
}

#include "themeiconlookup.h"

#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>

// Without a desktop session (or on a bare platform plugin) Qt knows no icon
// theme and no theme folders. Fall back to the freedesktop default, hicolor,
// backed by Adwaita, from the system's icon folders.
void ThemeIconLookup::ensureTheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList found = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("icons"),
                                                        QStandardPaths::LocateDirectory);
    for (const QString &path : found) {
        if (!paths.contains(path))
            paths.append(path);
    }
    if (paths != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QPixmap ThemeIconLookup::pixmapForName(const QString &fileName)
{
    ensureTheme();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        return QPixmap();
    // Painted rather than asked for, so that the picture has this many
    // pixels whatever the screen's pixel ratio.
    QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        icon.paint(&painter, QRect(0, 0, IconSize, IconSize));
    }
    return QPixmap::fromImage(image);
}

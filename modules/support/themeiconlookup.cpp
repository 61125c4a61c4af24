#include "themeiconlookup.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>

namespace {
// A generic document icon: every complete icon theme has it, hicolor has not.
const QString ProbeIcon = QStringLiteral("x-office-document");
// Complete themes that may be installed, the freedesktop default first.
const char *const CompleteThemes[] = {"Adwaita", "breeze", "oxygen", "Tango", "gnome"};

bool installed(const QString &theme)
{
    for (const QString &path : QIcon::themeSearchPaths()) {
        if (QFileInfo::exists(path + QLatin1Char('/') + theme + QStringLiteral("/index.theme")))
            return true;
    }
    return false;
}

// Qt keeps each theme it has read together with the fallback it had then;
// setting the search paths again makes it read them afresh.
void rereadThemes()
{
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
}
} // namespace

void ThemeIconLookup::ensureTheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    selectThemes();
}

// Without a desktop session (or on a bare platform plugin) Qt knows no icon
// theme and no theme folders, or only hicolor, which holds no file-type
// icons. The desktop's theme stays when it has them; otherwise an installed
// complete theme is added as the fallback, or, for a theme whose own parents
// leave the fallback out, put in its place.
void ThemeIconLookup::selectThemes()
{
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
    if (QIcon::hasThemeIcon(ProbeIcon))
        return;

    QStringList candidates;
    for (const char *name : CompleteThemes) {
        if (installed(QLatin1String(name)))
            candidates << QLatin1String(name);
    }
    for (const QString &theme : qAsConst(candidates)) {
        QIcon::setFallbackThemeName(theme);
        rereadThemes();
        if (QIcon::hasThemeIcon(ProbeIcon))
            return;
    }
    for (const QString &theme : qAsConst(candidates)) {
        QIcon::setThemeName(theme);
        if (QIcon::hasThemeIcon(ProbeIcon))
            return;
    }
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

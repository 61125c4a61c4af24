#ifndef THEMEICONLOOKUP_H
#define THEMEICONLOOKUP_H

#include <QPixmap>
#include <QString>

// The desktop's file-type icon for a file name, from the freedesktop icon
// theme by the name's MIME type, at the size file managers show by default.
class ThemeIconLookup
{
public:
    static constexpr int IconSize = 32;

    // A null picture when the theme has no icon for the type.
    static QPixmap pixmapForName(const QString &fileName);
    // Makes sure the icon theme in use has file-type icons. The first
    // lookup does this by itself.
    static void selectThemes();

private:
    static void ensureTheme();
};

#endif // THEMEICONLOOKUP_H

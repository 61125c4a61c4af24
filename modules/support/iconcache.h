#ifndef ICONCACHE_H
#define ICONCACHE_H

#include <QFileIconProvider>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

// File-type icons, compiled-in pictures and file-type icons on a background,
// each made once per key and kept in Qt's process-wide pixmap cache.
// GUI thread only.
class IconCache
{
public:
    // The desktop's icon for a file name; a null picture when it has none.
    using ShellLookup = std::function<QPixmap(const QString &fileName)>;

    static IconCache *instance();
    // Makes the compiled-in pictures (":/res/...") available; safe to call again.
    static void initResources();

    QIcon iconForFile(const QString &path);
    QPixmap pixmapFromResource(const QString &path);
    QIcon compositeIcon(const QString &background, const QString &path);

    // Replaces the desktop lookup, for tests; an empty one restores it.
    void setShellLookup(ShellLookup lookup);

private:
    IconCache();

    QFileIconProvider provider;
    ShellLookup shellLookup;
};

#endif // ICONCACHE_H

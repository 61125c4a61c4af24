#ifndef EXTENSIONFILTER_H
#define EXTENSIONFILTER_H

#include <QString>
#include <QStringList>

// The scan's extension filter from the ticked file types and the stored
// "|"-separated extension lists. An empty filter means no extension filter.
// A photo list's JPG brings its other spellings JPEG and JPE along.
class ExtensionFilter
{
public:
    static QStringList build(bool all, bool photo, bool video, const QString &photoList,
                             const QString &videoList);

    // Whether a recovery with these choices looks only for what the user
    // asked for: an empty filter without "All files" or the vault folders
    // would take every file.
    static bool isUsable(bool all, bool vaults, const QStringList &filter);
};

#endif // EXTENSIONFILTER_H

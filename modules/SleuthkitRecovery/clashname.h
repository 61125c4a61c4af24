#ifndef CLASHNAME_H
#define CLASHNAME_H

#include <QString>

// The renaming rule for a name that is already taken, shared by the display
// paths of the found files and the files of an export.
class ClashName
{
public:
    // The path with "(counter)" after the part of its file name before the
    // first dot: photo.jpg -> photo(1).jpg, archive.tar.gz -> archive(1).tar.gz,
    // README -> README(1). Applied to the previous attempt, so the next clash
    // on photo(1).jpg gives photo(1)(2).jpg.
    static QString next(const QString &path, int counter);
};

#endif // CLASHNAME_H

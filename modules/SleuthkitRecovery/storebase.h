#ifndef STOREBASE_H
#define STOREBASE_H

#include <QString>
#include <QStringList>

// The working store's base folder and what is made of a display path below
// it: a found file's display path is the base, its run folder, the file's
// folders on the drive and its name. The paths are worked on as text, the
// base taken out wherever it occurs; an empty base leaves them as they are.
class StoreBase
{
public:
    // The base of this run: empty until the recovery model fixes it. Read
    // from any thread, also the export's.
    static QString current();
    static void setCurrent(const QString &base);

    // On the base of this run.
    StoreBase();
    explicit StoreBase(const QString &base);

    QString base() const;

    // The display path without the base.
    QString relativePath(const QString &displayPath) const;
    // The folders a file hangs under, outermost first: the run folder's name
    // is dropped, and so is a first folder "vol_0".
    QStringList folderNames(const QString &displayPath) const;
    // What follows the relative path's last slash: empty when it ends in one.
    QString fileName(const QString &displayPath) const;
    // The file's folder as the rows show it: "./" in place of the base.
    QString shownFolder(const QString &displayPath) const;
    // The display path with folder in place of the base; without a base the
    // path itself, which lies outside folder.
    QString pathUnder(const QString &displayPath, const QString &folder) const;

private:
    QString path;
};

#endif // STOREBASE_H

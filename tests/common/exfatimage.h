#ifndef EXFATIMAGE_H
#define EXFATIMAGE_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// An exFAT image made by mkfs.exfat, its files written by hand: with no
// exFAT driver or FUSE at hand, each file becomes a directory entry set and
// contiguous clusters (no FAT chain), as exFAT drivers write small files.
// Files of deletePaths keep their entries and clusters, marked not in use,
// as a deletion leaves them.
namespace ExfatImage {

// files: path ("a.jpg" or "DCIM/a.jpg", one folder level at most) and content.
bool make(const QString &imagePath, int sizeMiB, const QList<QPair<QString, QByteArray>> &files,
          const QStringList &deletePaths, QString *error);

} // namespace ExfatImage

#endif // EXFATIMAGE_H

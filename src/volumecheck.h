#ifndef VOLUMECHECK_H
#define VOLUMECHECK_H

#include <QString>

// Whether a folder lies on the volume of a drive. Exporting onto the drive
// being recovered would overwrite the deleted data still waiting there.
namespace VolumeCheck {

// True when folder is on the file system mounted from devicePath (the
// drive's device node, or whatever name the mount table knows it by).
bool sameVolume(const QString &folder, const QString &devicePath);

// True when folder is root or lies below it, after following links; folders
// are compared by identity (device and inode), not by their names, and a
// folder holding the working store's marker is the store whatever its
// spelling. The working store's root is deleted from, so nothing of the
// user's goes there.
bool insideFolder(const QString &folder, const QString &root);

} // namespace VolumeCheck

#endif // VOLUMECHECK_H

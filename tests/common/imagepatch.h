#ifndef IMAGEPATCH_H
#define IMAGEPATCH_H

#include <QByteArray>
#include <QString>

// Raw edits of file-system images, for damage that the tools that build
// them never produce: renamed or resized directory entries, scrambled
// metadata.
namespace ImagePatch {

// Number of places where bytes occur in the file at imagePath.
int count(const QString &imagePath, const QByteArray &bytes);

// Replaces bytes by replacement (same length); bytes must occur exactly once.
bool replaceOnce(const QString &imagePath, const QByteArray &bytes, const QByteArray &replacement,
                 QString *error = nullptr);

// Sets the size field of the FAT short directory entry whose 11-byte name
// field is shortName (e.g. "BIG     BIN"); the entry must occur exactly once.
bool setFatEntrySize(const QString &imagePath, const QByteArray &shortName, quint32 size,
                     QString *error = nullptr);

// Sets the start cluster of the FAT short directory entry whose name field
// is shortName (both halves of the field, as FAT32 has them); the entry must
// occur exactly once. With a cluster past the end of a cut image, a folder
// is still listed but its own entries cannot be read.
bool setFatEntryCluster(const QString &imagePath, const QByteArray &shortName, quint32 cluster,
                        QString *error = nullptr);

enum ScrambleRegion { FatsOnly, FatsAndFolders, EntryFields };

// Overwrites both FATs, and with FatsAndFolders also the root folder and the
// first 16 KiB of the data area (where the folders made first live), with
// pseudo-random bytes; the boot sector stays, so the file system still opens.
// EntryFields leaves the FATs and gives every plausible short entry in those
// folder sectors a random start cluster and size, keeping names and kinds.
bool scrambleFatMetadata(const QString &imagePath, quint32 seed, ScrambleRegion region,
                         QString *error = nullptr);

// A FAT long-name fragment: text as UTF-16 little-endian, as the entries hold it.
QByteArray utf16(const QString &text);

} // namespace ImagePatch

#endif // IMAGEPATCH_H

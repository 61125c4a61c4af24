#ifndef LAUNCHFOLDER_H
#define LAUNCHFOLDER_H

#include <QLockFile>
#include <QString>

// The working store's folder of one launch of the program: owner-only, and
// held by a lock file beside it while the program runs, so that a later
// launch can tell the folders of launches that ended without removing them
// (a signal, a crash, a power cut) and remove those.
class LaunchFolder
{
public:
    // Locks, then makes the folder at path (mode 0700) with its parents.
    explicit LaunchFolder(const QString &path);
    // Releases the lock; the folder itself is the owner's to remove.
    ~LaunchFolder();
    LaunchFolder(const LaunchFolder &) = delete;
    LaunchFolder &operator=(const LaunchFolder &) = delete;

    bool isMade() const { return made; }

    // Removes every launch folder below root whose lock no running program
    // holds, with its lock file: a braced-uuid folder with its lock beside it
    // and nothing inside but run folders of stored copies. Everything else
    // stays, whatever its name.
    static void removeStale(const QString &root);
    static QString lockPathFor(const QString &folderPath);
    // The file that marks the folder holding the launch folders as the
    // working store, on every file system: where names and inode numbers do
    // not identify a folder (a FUSE exFAT gives each spelling its own), the
    // marker is still found under any spelling.
    static QString storeMarkerName();
    // Removes the marker once root holds nothing else, as after the last
    // launch ended: the store's root then stays empty.
    static void removeUnusedMarker(const QString &root);

private:
    // Makes the marker in root unless one is there.
    static void markStore(const QString &root);
    QLockFile lock;
    QString root; // the store's, which holds the marker
    bool made = false;
};

#endif // LAUNCHFOLDER_H

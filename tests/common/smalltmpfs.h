#ifndef SMALLTMPFS_H
#define SMALLTMPFS_H

#include <QString>
#include <QTemporaryDir>

// A tmpfs of a few KiB (and few inodes) mounted on a temporary folder while
// the object lives: a working store that fills up. Mounting needs root.
class SmallTmpfs
{
public:
    SmallTmpfs(int sizeKiB, int inodes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return isMounted; }
    // Why it could not be mounted.
    QString error() const { return reason; }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
    bool isMounted = false;
    QString reason;
};

#endif // SMALLTMPFS_H

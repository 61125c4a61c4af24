#ifndef CASEINSENSITIVEMOUNT_H
#define CASEINSENSITIVEMOUNT_H

#include <QString>
#include <QTemporaryDir>

// A small file system that ignores the case of names, mounted on a temporary
// folder while the object lives: exFAT through FUSE (exfat-fuse, which gives
// every spelling of a name its own inode number) or the kernel's driver, or
// else vfat, each from an image on a loop device. Mounting needs root.
class CaseInsensitiveMount
{
public:
    CaseInsensitiveMount();
    ~CaseInsensitiveMount();
    CaseInsensitiveMount(const CaseInsensitiveMount &) = delete;
    CaseInsensitiveMount &operator=(const CaseInsensitiveMount &) = delete;

    bool mounted() const { return !kind.isEmpty(); }
    // Why nothing could be mounted.
    QString error() const { return reason; }
    // "exfat-fuse", "exfat" or "vfat".
    QString type() const { return kind; }
    QString path() const { return work.filePath(QStringLiteral("mnt")); }

private:
    bool mountImage(const QString &mkfs, const QStringList &mount, const QString &name);

    QTemporaryDir work;
    QString loopDevice;
    QString kind;
    QString reason;
};

#endif // CASEINSENSITIVEMOUNT_H

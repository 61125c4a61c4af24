#ifndef EXCLUSIVEFILE_H
#define EXCLUSIVEFILE_H

#include <QByteArray>
#include <QtGlobal>

// A new file that only its owner may read or write, made where nothing is
// yet: never a file opened that was there before. Closed when destroyed.
class ExclusiveFile
{
public:
    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile &) = delete;
    ExclusiveFile &operator=(const ExclusiveFile &) = delete;

    // False when something is at path already (errno EEXIST) or it cannot
    // be made (errno tells why).
    bool create(const QByteArray &path);
    // All of data, or false with errno set.
    bool write(const char *data, qint64 length);
    // False when the close reports a failed write (errno tells why).
    bool close();
    // Closes and deletes the file made by create().
    void remove();

private:
    int descriptor = -1;
    QByteArray path;
};

#endif // EXCLUSIVEFILE_H

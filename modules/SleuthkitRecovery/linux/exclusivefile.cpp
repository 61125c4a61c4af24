/*
 * Creates a new file with mode 0600 that fails if the path already exists, writes it in full, and
 * can close or delete it. create closes any earlier descriptor first. The path is kept only after
 * a successful create, so remove unlinks nothing otherwise.
 */
#include "exclusivefile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

ExclusiveFile::~ExclusiveFile()
{
    close();
}

bool ExclusiveFile::create(const QByteArray &filePath)
{
    close();
    descriptor = ::open(filePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    path = filePath;
    return true;
}

bool ExclusiveFile::write(const char *data, qint64 length)
{
    while (length > 0) {
        const ssize_t done = ::write(descriptor, data, size_t(length));
        // An interrupted write is retried with the same data.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A write of zero bytes is reported as ENOSPC, so callers always see an errno.
            if (done == 0)
                errno = ENOSPC;
            return false;
        }
        data += done;
        length -= done;
    }
    return true;
}

bool ExclusiveFile::close()
{
    if (descriptor < 0)
        return true;
    const int result = ::close(descriptor);
    descriptor = -1;
    // An interrupted close still counts as success; the descriptor is never closed a second time.
    return result == 0 || errno == EINTR;
}

void ExclusiveFile::remove()
{
    close();
    if (!path.isEmpty())
        ::unlink(path.constData());
    path.clear();
}

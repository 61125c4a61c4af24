/*
 * Turns each write into one log line through writeLogLine, with the context given at construction;
 * reads yield nothing.
 */
#include "logdevice.h"

#include "logger.h"

#include <cstring>

LogDevice::LogDevice(int level, const QString &file, int line, const QString &function)
    : m_level(level)
    , m_file(file)
    , m_line(line)
    , m_function(function)
{
}

qint64 LogDevice::readData(char *, qint64)
{
    return 0;
}

qint64 LogDevice::writeData(const char *data, qint64 size)
{
    if (size <= 0)
        return size;
    // The text ends at the first zero byte, but the whole size still counts as written.
    const void *zero = std::memchr(data, 0, size_t(size));
    const qint64 textLength = zero ? static_cast<const char *>(zero) - data : size;
    writeLogLine(m_level, m_file, m_line, m_function,
                 QString::fromUtf8(data, int(textLength)));
    return size;
}

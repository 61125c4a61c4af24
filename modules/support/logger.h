#ifndef LOGGER_H
#define LOGGER_H

#include <QDebug>
#include <QString>

#include <memory>

class LogDevice;

namespace LogDetail {
// Holds the device and the text of one log call; declared as the first base
// of LogStream so that it outlives the QDebug base and can hand the finished
// text to the device as one write.
struct LogBuffer
{
    LogBuffer(int level, const char *file, int line, const char *function);
    ~LogBuffer();
    LogBuffer(const LogBuffer &) = delete;
    LogBuffer &operator=(const LogBuffer &) = delete;

    std::unique_ptr<LogDevice> device;
    QString text;
};
} // namespace LogDetail

// The debug stream returned by logAt: stream the message in one statement;
// at the end of the statement it becomes one log line.
class LogStream : private LogDetail::LogBuffer, public QDebug
{
public:
    LogStream(int level, const char *file, int line, const char *function);
};

LogStream logAt(int level, const char *file, int line, const char *function);

void writeLogLine(int level, const QString &file, int line, const QString &function,
                  const QString &message);

// One trace line on Qt's debug output: " yyyy/MM/dd HH:mm:ss.zzz 0x<thread> <function><suffix>".
void writeTraceLine(const char *function, const char *suffix);
inline void traceStarted(const char *function) { writeTraceLine(function, " STARTED"); }
inline void traceFinished(const char *function) { writeTraceLine(function, " FINISHED"); }

#define VYR_LOG logAt(1, __FILE__, __LINE__, Q_FUNC_INFO)

#endif // LOGGER_H

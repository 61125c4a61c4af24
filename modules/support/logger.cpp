#include "logger.h"

#include "logdevice.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <cstdio>

namespace {
const int minimumLevel = 1;
const char levelLetters[] = "TDIWEF";

QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

// "hh:mm:ss.zzz" of local time. The local time of a second is worked out
// once (each time the system reads its time zone file anew); the rest of
// the second only changes the milliseconds. Under logMutex.
QString timeText()
{
    static qint64 second = -1;
    static QString secondText;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now / 1000 != second) {
        second = now / 1000;
        secondText = QDateTime::fromMSecsSinceEpoch(second * 1000).time().toString(QStringLiteral("hh:mm:ss."));
    }
    return secondText + QStringLiteral("%1").arg(int(now % 1000), 3, 10, QLatin1Char('0'));
}

// Standard output is written out at most every flushAfterMs, not per line.
const qint64 flushAfterMs = 200;

QString baseName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

namespace LogDetail {
LogBuffer::LogBuffer(int level, const char *file, int line, const char *function)
    : device(new LogDevice(level, QString::fromUtf8(file), line, QString::fromUtf8(function)))
{
    device->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

LogBuffer::~LogBuffer()
{
    // QDebug puts a blank after every item; the last one is not part of the message.
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    const QByteArray utf8 = text.toUtf8();
    if (!utf8.isEmpty())
        device->write(utf8);
}
} // namespace LogDetail

LogStream::LogStream(int level, const char *file, int line, const char *function)
    : LogDetail::LogBuffer(level, file, line, function)
    , QDebug(&text)
{
}

LogStream logAt(int level, const char *file, int line, const char *function)
{
    return LogStream(level, file, line, function);
}

void writeLogLine(int level, const QString &file, int line, const QString &, const QString &message)
{
    if (level < minimumLevel)
        return;
    QMutexLocker locker(&logMutex());
    const QChar letter = (level >= 0 && level <= 5) ? QLatin1Char(levelLetters[level]) : QLatin1Char('?');
    // One multi-argument arg(): a "%1" inside the message stays as it is.
    const QString text = QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(timeText(), QString(letter), baseName(file), QString::number(line), message);
    std::fprintf(stdout, "%s\n", text.toLatin1().constData());
    static QElapsedTimer sinceFlush;
    if (!sinceFlush.isValid() || sinceFlush.elapsed() >= flushAfterMs) {
        std::fflush(stdout);
        sinceFlush.start();
    }
}

void writeTraceLine(const char *function, const char *suffix)
{
    QDebug debug = qDebug();
    debug.noquote().nospace();
    debug << QDateTime::currentDateTime().toString(QStringLiteral(" yyyy/MM/dd HH:mm:ss.zzz "))
          << static_cast<void *>(QThread::currentThreadId()) << ' ' << function << suffix;
}

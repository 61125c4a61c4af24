#ifndef LOGDEVICE_H
#define LOGDEVICE_H

#include <QIODevice>
#include <QString>

// Write-only device carrying the context of one log call; what it is
// written becomes one log line.
class LogDevice : public QIODevice
{
    Q_OBJECT
public:
    LogDevice(int level, const QString &file, int line, const QString &function);

    int level() const { return m_level; }
    QString file() const { return m_file; }
    int line() const { return m_line; }
    QString function() const { return m_function; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_level;
    QString m_file;
    int m_line;
    QString m_function;
};

#endif // LOGDEVICE_H

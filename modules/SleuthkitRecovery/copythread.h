#ifndef COPYTHREAD_H
#define COPYTHREAD_H

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

class QFile;
class VYRCryptoFile;

// Exports chosen files: decrypts each stored copy from the working store into
// the destination folder, flat or below its folder path on the drive. A worker
// object, not a thread: it is moved onto a thread of its own and start() runs
// the whole export there in one call.
class CopyThread : public QObject
{
    Q_OBJECT
public:
    explicit CopyThread(QObject *parent = nullptr);
    ~CopyThread() override;

    static const qint64 chunkSize = 2 * 1024 * 1024;

public slots:
    void setSourcePaths(QVector<QString> sourcePaths);
    void setSourceUuidMap(QMap<QString, QString> filesUuid);
    void setDestinationFolder(QString destinationFolder);
    void start();
    void abort();

signals:
    void progress(qlonglong val, qlonglong total);
    void error(QString msg);
    void finished();

private:
    enum class CopyEnd { Done, Aborted };

    bool isAborted();
    QString destinationFor(const QString &displayPath, bool fullPath);
    bool openDestination(QFile &file, QString &path);
    CopyEnd copyContent(VYRCryptoFile &stored, QFile &destination, const QString &path,
                        qint64 &copied, qint64 total);
    // Reads the next chunk of content: its length, 0 at the end, -1 on failure.
    static qint64 readChunk(VYRCryptoFile &stored, char *buffer);

    QMutex mutex;
    bool aborted = false;
    QVector<QString> sourcePaths;
    QMap<QString, QString> filesUuid;
    QString destinationFolder;
};

#endif // COPYTHREAD_H

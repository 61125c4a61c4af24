#ifndef RECOVERYMODEL_H
#define RECOVERYMODEL_H

#include "filemodel.h"
#include "foundfile.h"
#include "recoveryoptions.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

struct DeviceChangeMessage;
class DeviceWatcher;
class LaunchFolder;
class OrderedPipeline;
class QImage;
class USB;

namespace VYRRecover {
class Slots;
}

// The engine as the screens see it: starts and stops scans through the
// process-wide controller, follows drive changes and turns every stored file
// into a FileModel, worked out on a pool of worker threads and emitted in
// the order the files were found. Used on the GUI thread only.
class RecoveryModel : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryModel(QObject *parent = nullptr);
    ~RecoveryModel() override;

    bool isIdle() const;
    // Closing during a scan: stops every scan and waits for them; with quit
    // true the next end of a scan ends the event loop.
    void shutdown(bool quit);
    // Acts only on volume arrival and removal messages whose event type is
    // deviceChangeEventType(); every other native message is ignored.
    bool onDeviceChange(const QByteArray &eventType, void *message, long *result);
    static QByteArray deviceChangeEventType();

    // The working-store folder of this run of the program.
    static QString basePath();
    static QString formatSize(qint64 size);
    QString storedPathFor(const QString &displayPath) const;
    // FileModel::Validity of the stored copy behind displayPath.
    int checkValidity(const QString &displayPath) const;
    static bool readExif(const QString &storedPath, ExifInfo *exif);
    // Found files reported and not yet emitted.
    int pendingFiles() const;

    // The process-wide scan controller; null before the first model.
    static VYRRecover::Slots *controllerInstance();

    // Where the Documents folder is taken from; null restores the standard
    // location. For tests and embedders; set before constructing a model.
    using DocumentsLocator = QString (*)();
    static void setDocumentsLocator(DocumentsLocator locator);

signals:
    void newDriveList(QHash<QString, QString> drives);
    void newFileRecover(FileModel fileModel);
    void progress(int progress);
    void timeRemaining(QString time);
    void clearFiles();
    void workerTaskStarted();
    void workerTaskFinished();
    void recover(VYRRecover::SharedOptions options);
    void stopRecover();
    // Every error text of a scan, for the screens to show.
    void scanError(QString message);

public slots:
    void on_driveChanged();
    void onStartRecovery(QString selectedUsb, QStringList filter, bool vaultsChecked);
    void handleError(QString err);
    void closeFile(QString uuidfilename, QString filename, QString pathname, qlonglong size, uint ctime);
    // A burst of the scanner's reports: closeFile for each, in order.
    void closeFiles(VYRRecover::FoundFiles files);
    void workerStarted();
    // The controller's finished: the scan ends for the screens once its
    // last record is listed.
    void workerFinished();
    // The controller's canceled: the scan ends for the screens at once;
    // the files it reported are still worked out and listed behind.
    void workerCanceled();
    void stopRecovery();

private slots:
    void onClearFiles();

private:
    struct FoundFileWork;
    // Names a worked-out file after the files before it and emits it.
    void listFound(FoundFileWork &found, const QString &base);
    void onDeviceChangeMessage(const DeviceChangeMessage &message);
    static void fillPhoto(FileModel &record, QImage *thumbnail);
    // Running from the start request to the controller's answer; Ending
    // from a finished scan's end until its last record is listed.
    enum class ScanState { Idle, Running, Ending };
    // The only way out of Running and Ending: Idle emits the end to the
    // screens (and ends the event loop at shutdown); Ending becomes Idle
    // when no record is on its way.
    void endScan(ScanState next);
    // The controller's answer, finished or canceled: logged, then endScan.
    void scanAnswered(ScanState next);
    // After each record and each drop of records: ends an Ending scan
    // once its last record is listed.
    void endScanWhenListed();

    USB *usb;
    DeviceWatcher *deviceMonitor;
    QMutex mutex;
    // Process-wide, owned by the engine (see controllerInstance()).
    VYRRecover::Slots *controller = nullptr;
    ScanState scanState = ScanState::Idle;
    bool quitWhenDone;
    QSettings settings;
    // This model's working store, removed with it.
    QString storeBase;
    QMap<QString, QString> filesUuid;
    std::unique_ptr<LaunchFolder> launchFolder;
    // Works out the found files' records on worker threads, in order.
    std::unique_ptr<OrderedPipeline> pipeline;
};

#endif // RECOVERYMODEL_H

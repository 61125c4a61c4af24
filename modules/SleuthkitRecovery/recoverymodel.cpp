#include "recoverymodel.h"

#include "clashname.h"
#include "devicechangemessage.h"
#include "devicewatcher.h"
#include "exifinfo.h"
#include "filevalidity.h"
#include "iconcache.h"
#include "launchfolder.h"
#include "logger.h"
#include "orderedpipeline.h"
#include "qimagevalidator.h"
#include "settingsstore.h"
#include "slots.h"
#include "storebase.h"
#include "storedphoto.h"
#include "suffixaliases.h"
#include "usb.h"
#include "usbplatform.h"
#include "vyrcryptofile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <cstdlib>

namespace {
// Process-wide, GUI thread only.
QString workingStoreBase;
QString requestedDevicePath;
RecoveryModel::DocumentsLocator documentsLocator = nullptr;
// The store of the newest live model, if any.
bool storeHeld = false;
// The model the controller works for: the newest. An older one still alive
// keeps its own store but no longer drives the controller.
const RecoveryModel *drivingModel = nullptr;

const int thumbnailWidth = 145;
const int thumbnailHeight = 82;
const char videoBackground[] = ":/res/plain_image.png";
const char dateFormat[] = "dd/MM/yyyy hh:mm:ss";

const int scanWaitMs = 5000;

// The scan controller and its thread, one pair for the process and their
// only owner: made for the first model, they outlive every model, so that
// models can be made and destroyed in turn, and end with the application
// object.
class ControllerHost
{
public:
    static VYRRecover::Slots *take()
    {
        if (!controller) {
            controller = new VYRRecover::Slots;
            thread = new QThread;
            controller->moveToThread(thread);
            thread->start(QThread::InheritPriority);
            qAddPostRoutine(end);
        }
        return controller;
    }
    static VYRRecover::Slots *existing() { return controller; }

private:
    static void end()
    {
        if (!controller)
            return;
        controller->stopAllProcessing();
        const bool scansEnded = controller->scansEnded(scanWaitMs);
        thread->quit();
        thread->wait();
        delete thread;
        thread = nullptr;
        // A scan thread that is still running calls into the controller when it ends.
        if (scansEnded)
            delete controller;
        controller = nullptr;
    }

    static VYRRecover::Slots *controller;
    static QThread *thread;
};
VYRRecover::Slots *ControllerHost::controller = nullptr;
QThread *ControllerHost::thread = nullptr;

// A process that ends through exit(), as the command line's help, version
// and error handling do, destroys no model: its store goes here instead.
void removeStoreAtExit()
{
    if (!storeHeld)
        return;
    storeHeld = false;
    QDir(workingStoreBase).removeRecursively();
    QFile::remove(LaunchFolder::lockPathFor(workingStoreBase));
    LaunchFolder::removeUnusedMarker(QFileInfo(workingStoreBase).path());
}

QString documentsFolder()
{
    if (documentsLocator)
        return documentsLocator();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// FileValidity answers Good 0, Bad 1, Unknown 2; the record keeps 1, 2, 0.
int recordValidity(int verdict)
{
    switch (verdict) {
    case FileValidity::Good:
        return FileModel::Good;
    case FileValidity::Bad:
        return FileModel::Bad;
    default:
        return FileModel::Unknown;
    }
}

void logValidityCheck(const QString &displayPath, const QString &stored)
{
    qDebug().noquote() << "checking file" << displayPath;
    qDebug().noquote() << "encrypted file" << stored;
}

} // namespace

// One reported file: the report, and what a worker makes of it; the name
// and the icons are added on the GUI thread.
struct RecoveryModel::FoundFileWork
{
    QString storedPath;
    QString filename;
    QString pathname;
    qlonglong size = 0;
    uint ctime = 0;
    QString dateText;
    bool listed = false; // a stored copy with content
    bool photo = false;
    bool video = false;
    FileModel record;
};

RecoveryModel::RecoveryModel(QObject *parent)
    : QObject(parent)
    , usb(nullptr)
    , deviceMonitor(nullptr)
    , quitWhenDone(false)
    , pipeline(new OrderedPipeline)
{
    usb = new USB(this);
    connect(usb, SIGNAL(driveChanged()), this, SLOT(on_driveChanged()));
    deviceMonitor = UsbPlatform::create()->createWatcher(this);
    connect(deviceMonitor, &DeviceWatcher::deviceChange, this, &RecoveryModel::onDeviceChangeMessage);

    QString documents = documentsFolder();
    if (documents.isEmpty())
        documents = QStringLiteral("/tmp");
    // Stores of launches that ended without removing theirs go first.
    const QString storeRoot = documents + QStringLiteral("/VYR Recovery");
    LaunchFolder::removeStale(storeRoot);
    workingStoreBase = storeRoot + QLatin1Char('/') + QUuid::createUuid().toString();
    StoreBase::setCurrent(workingStoreBase);
    storeBase = workingStoreBase;
    launchFolder.reset(new LaunchFolder(workingStoreBase));
    static const bool atExitRegistered = std::atexit(removeStoreAtExit) == 0;
    Q_UNUSED(atExitRegistered);
    storeHeld = true;

    IconCache::initResources();

    controller = ControllerHost::take();
    if (drivingModel) {
        controller->disconnect(drivingModel);
        disconnect(drivingModel, nullptr, controller, nullptr);
    }
    drivingModel = this;
    // An earlier model's shutdown or destruction stopped the controller.
    controller->resume();
    controller->setBaseOutputPath(workingStoreBase);

    using VYRRecover::Signals;
    connect(controller, &Signals::handleError, this, &RecoveryModel::handleError);
    connect(controller, &Signals::closeFiles, this, &RecoveryModel::closeFiles);
    connect(controller, &Signals::progress, this, &RecoveryModel::progress);
    connect(controller, &Signals::timeRemaining, this, &RecoveryModel::timeRemaining);
    connect(controller, &Signals::clearFiles, this, &RecoveryModel::onClearFiles);
    connect(controller, &Signals::started, this, &RecoveryModel::workerStarted);
    connect(controller, &Signals::canceled, this, &RecoveryModel::workerCanceled);
    connect(controller, &Signals::finished, this, &RecoveryModel::workerFinished);
    connect(this, &RecoveryModel::recover, controller, &VYRRecover::Slots::onProcess);
    connect(this, &RecoveryModel::stopRecover, controller, &VYRRecover::Slots::onStopProcessing);
}

RecoveryModel::~RecoveryModel()
{
    // Nothing reaches a model that is going; the next model takes over the
    // controller once every scan of this one has ended. A model that a newer
    // one replaced leaves the controller, and the newer's store, alone.
    const bool driving = drivingModel == this;
    controller->disconnect(this);
    disconnect(this, nullptr, controller, nullptr);
    if (driving)
        controller->stopAllProcessing();
    // No worker may read the store deleted below; dropped, they let go at
    // once (a ZIP check too, between two blocks of its entry).
    pipeline->stop();
    pipeline->waitForWorkers();
    if (driving) {
        // A scan still winding down would write into the store deleted below.
        while (!controller->scansEnded(scanWaitMs))
            qDebug() << "waiting for the scans to end";
        // Start requests still queued to the controller are taken now, while
        // it is shut down, so that none of them starts a scan for the next model.
        QMetaObject::invokeMethod(controller, [] {}, Qt::BlockingQueuedConnection);
        drivingModel = nullptr;
    }
    VYR_LOG.noquote() << "recover shutdown succesful";
    delete usb;
    usb = nullptr;
    QDir base(storeBase);
    if (base.exists())
        base.removeRecursively();
    launchFolder.reset();
    if (storeBase == workingStoreBase)
        storeHeld = false;
}

bool RecoveryModel::isIdle() const
{
    return scanState == ScanState::Idle;
}

void RecoveryModel::shutdown(bool quit)
{
    // Neither the scans nor the workers are waited for here: the window
    // goes at once. The dropped work gives up on its own, and the store goes
    // only with the model, once the workers and the scans have let go.
    controller->stopAllProcessing();
    pipeline->stop();
    // A finished scan whose records were dropped just now ends here.
    endScanWhenListed();
    quitWhenDone = quit;
}

QByteArray RecoveryModel::deviceChangeEventType()
{
    return QByteArrayLiteral("DeviceChangeMessage");
}

bool RecoveryModel::onDeviceChange(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result);
    // The window hands over every native message; only ours have this layout.
    if (eventType != deviceChangeEventType() || !message)
        return true;
    const DeviceChangeMessage *change = static_cast<const DeviceChangeMessage *>(message);
    if (change->message == DeviceChangeMessage::DeviceChange
        && (change->wParam == DeviceChangeMessage::Arrival || change->wParam == DeviceChangeMessage::RemoveComplete)
        && change->deviceType == DeviceChangeMessage::VolumeDevice)
        usb->deviceChanged();
    return true;
}

void RecoveryModel::onDeviceChangeMessage(const DeviceChangeMessage &message)
{
    DeviceChangeMessage copy = message;
    onDeviceChange(deviceChangeEventType(), &copy, nullptr);
}

QString RecoveryModel::basePath()
{
    return StoreBase::current();
}

VYRRecover::Slots *RecoveryModel::controllerInstance()
{
    return ControllerHost::existing();
}

void RecoveryModel::setDocumentsLocator(DocumentsLocator locator)
{
    documentsLocator = locator;
}

void RecoveryModel::on_driveChanged()
{
    emit newDriveList(USB::drives());
}

void RecoveryModel::onStartRecovery(QString selectedUsb, QStringList filter, bool vaultsChecked)
{
    traceStarted("RecoveryModel::onStartRecovery");
    QMutexLocker locker(&mutex);
    if (scanState != ScanState::Idle)
        return;
    scanState = ScanState::Running;
    requestedDevicePath = USB::devicePath(selectedUsb);
    VYRRecover::SharedOptions options(new RecoveryOptions);
    options->setDrive(requestedDevicePath);
    options->setFilter(filter);
    options->setDoVaults(vaultsChecked);
    options->setDoUnallocated(true);
    options->setDoAllocated(true);
    options->setFsType(0);
    options->setImgType(0);
    emit recover(options);
    traceFinished("RecoveryModel::onStartRecovery");
}

void RecoveryModel::stopRecovery()
{
    traceStarted("RecoveryModel::stopRecovery");
    QMutexLocker locker(&mutex);
    // The files reported so far are still worked out and listed; the scan
    // ends for the screens once the last of them is.
    emit stopRecover();
    traceFinished("RecoveryModel::stopRecovery");
}

void RecoveryModel::workerStarted()
{
    traceStarted("RecoveryModel::workerStarted");
    QMutexLocker locker(&mutex);
    VYR_LOG.noquote() << "Start...";
    scanState = ScanState::Running;
    emit workerTaskStarted();
    traceFinished("RecoveryModel::workerStarted");
}

void RecoveryModel::workerFinished()
{
    scanAnswered(ScanState::Ending);
}

void RecoveryModel::workerCanceled()
{
    scanAnswered(ScanState::Idle);
}

// Both answers are traced under the name of the slot that took both before.
void RecoveryModel::scanAnswered(ScanState next)
{
    traceStarted("RecoveryModel::workerFinished");
    {
        QMutexLocker locker(&mutex);
        VYR_LOG.noquote() << "Done.";
    }
    endScan(next);
    traceFinished("RecoveryModel::workerFinished");
}

void RecoveryModel::endScan(ScanState next)
{
    {
        QMutexLocker locker(&mutex);
        // A finished scan ends for the screens after its last record; a
        // stopped one at once, the files it reported listed behind.
        if (next == ScanState::Ending && pipeline->pending() == 0)
            next = ScanState::Idle;
        scanState = next;
    }
    if (next != ScanState::Idle)
        return;
    emit workerTaskFinished();
    if (quitWhenDone)
        QCoreApplication::quit();
}

void RecoveryModel::endScanWhenListed()
{
    if (scanState == ScanState::Ending && pipeline->pending() == 0)
        endScan(ScanState::Idle);
}

void RecoveryModel::onClearFiles()
{
    // No record of the scan before may reach the screens after this.
    pipeline->stop();
    endScanWhenListed();
    emit clearFiles();
}

void RecoveryModel::handleError(QString err)
{
    VYR_LOG.noquote() << err;
    emit scanError(err);
}

void RecoveryModel::closeFiles(VYRRecover::FoundFiles files)
{
    for (const VYRRecover::FoundFile &file : files)
        closeFile(file.uuidfilename, file.filename, file.pathname, file.size, file.ctime);
}

void RecoveryModel::closeFile(QString uuidfilename, QString filename, QString pathname, qlonglong size, uint ctime)
{
    // A burst of queued reports is delivered in one turn of the event loop,
    // so a report only hands its file to a worker here. The log line, the
    // stored size and the date are done there (the log, also written by the
    // scan thread, is not waited for here); the name, which depends on the
    // files before, comes in the finish, in the order of the reports.
    auto found = std::make_shared<FoundFileWork>();
    found->storedPath = uuidfilename;
    found->filename = filename;
    found->pathname = pathname;
    found->size = size;
    found->ctime = ctime;
    const QString base = workingStoreBase;
    auto work = [found, base] {
        found->dateText = QDateTime::fromSecsSinceEpoch(qint64(found->ctime)).toString(QLatin1String(dateFormat));
        // One multi-argument arg(): a "%1" inside a name stays as it is.
        VYR_LOG.noquote() << QStringLiteral("Found file: /%1%2 %3 %4 B %5")
                                 .arg(found->pathname, found->filename, found->storedPath,
                                      QString::number(found->size), found->dateText);
        const qint64 storedSize = QFileInfo(found->storedPath).size();
        if (storedSize == 0)
            return;
        found->listed = true;
        // The name as reported; a clash changes the name, not the suffix.
        const QFileInfo shown(base + QLatin1Char('/') + found->pathname + found->filename);
        FileModel &file = found->record;
        file = FileModel(false, shown.filePath(), shown.suffix());
        file.storedPath = found->storedPath;
        file.sizeText = formatSize(storedSize);
        file.dateText = found->dateText;
        // Validity, EXIF and the photo's thumbnail here; the icons, which
        // live on the GUI thread, in the finish.
        const QString kind = SuffixAliases::listed(file.suffix);
        found->video = videoExtensions.contains(kind);
        found->photo = !found->video && photoExtensions.contains(kind);
        if (found->photo) {
            QImage picture;
            fillPhoto(file, &picture);
            // A thumbnail of a lossy photo may be lossy too.
            const bool exact = kind != SuffixAliases::listed(QStringLiteral("jpg"));
            file.thumbnail = CompactThumbnail::fromImage(picture, exact);
        } else {
            logValidityCheck(file.displayPath, file.storedPath);
            file.validity = recordValidity(FileValidity::check(file.storedPath, file.suffix));
        }
    };
    auto finish = [this, found, base] {
        if (found->listed)
            listFound(*found, base);
        endScanWhenListed();
    };
    pipeline->add(std::move(work), std::move(finish));
}

void RecoveryModel::listFound(FoundFileWork &found, const QString &base)
{
    FileModel &file = found.record;
    QString displayPath = base + QLatin1Char('/') + found.pathname + found.filename;
    // Applied to the name already changed: a.jpg, a(1).jpg, a(1)(2).jpg.
    for (int n = 1; filesUuid.contains(displayPath); ++n)
        displayPath = ClashName::next(displayPath, n);
    filesUuid.insert(displayPath, found.storedPath);
    file.displayPath = QFileInfo(displayPath).filePath();

    const QSize box(thumbnailWidth, thumbnailHeight);
    if (found.video) {
        file.thumbnail = IconCache::instance()
                             ->compositeIcon(QLatin1String(videoBackground), file.displayPath)
                             .pixmap(box);
    } else if (!found.photo) {
        file.thumbnail = IconCache::instance()->iconForFile(file.displayPath).pixmap(box);
    }
    emit newFileRecover(file);
}

int RecoveryModel::pendingFiles() const
{
    return pipeline->pending();
}

// Validity, EXIF values and thumbnail of a photo from one decrypted read
// and one decode. Runs on a worker thread.
void RecoveryModel::fillPhoto(FileModel &record, QImage *thumbnail)
{
    const QString &stored = record.storedPath;
    // ".jpe" has no reader of its own; it is judged as the JPEG it is.
    const bool judged = QImageValidator::supports(SuffixAliases::listed(record.suffix));
    if (judged)
        logValidityCheck(record.displayPath, stored);
    const StoredPhoto photo(stored, QSize(thumbnailWidth, thumbnailHeight), judged);
    if (judged) {
        record.validity = recordValidity(photo.openCode == VYRCryptoFile::Opened ? photo.verdict
                                                                                : int(FileValidity::Unknown));
    } else {
        logValidityCheck(record.displayPath, stored);
        record.validity = recordValidity(FileValidity::check(stored, record.suffix));
    }
    if (photo.picture.isNull()) {
        qDebug().noquote() << "Invalid Image: " + record.displayPath;
        record.exifRead = false;
        return;
    }
    record.exifRead = photo.exifRead;
    record.exif = photo.exif;
    *thumbnail = photo.picture;
}

QString RecoveryModel::formatSize(qint64 size)
{
    if (size < 0)
        return QString::number(size) + QLatin1Char('B');
    // Single precision on purpose: the texts are those of 32-bit float arithmetic.
    if (size >= 1048576) {
        const float megabytes = static_cast<float>(size) * (1.0f / 1048576.0f);
        return QString::number(double(megabytes), 'f', 1) + QLatin1Char('M');
    }
    if (size >= 1024) {
        const float kilobytes = static_cast<float>(size) * (1.0f / 1024.0f);
        return QString::number(double(kilobytes), 'f', 1) + QLatin1Char('K');
    }
    return QString::number(size) + QLatin1Char('B');
}

QString RecoveryModel::storedPathFor(const QString &displayPath) const
{
    return filesUuid.value(displayPath);
}

int RecoveryModel::checkValidity(const QString &displayPath) const
{
    const QString stored = storedPathFor(displayPath);
    logValidityCheck(displayPath, stored);
    return recordValidity(FileValidity::check(stored, SuffixAliases::listed(QFileInfo(displayPath).suffix())));
}

bool RecoveryModel::readExif(const QString &storedPath, ExifInfo *exif)
{
    exif->clear();
    VYRCryptoFile file(storedPath);
    const int code = file.openWithStoreKey(QIODevice::ReadOnly);
    if (code != VYRCryptoFile::Opened) {
        qDebug() << "open failed with" << code;
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();
    return StoredPhoto::exifFrom(content, exif);
}

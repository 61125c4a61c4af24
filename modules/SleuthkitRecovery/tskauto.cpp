#include "tskauto.h"

#include "chunkbuffer.h"
#include "descriptorimage.h"
#include "filesystemmetadata.h"
#include "logger.h"
#include "sealedfile.h"
#include "storecipher.h"
#include "volumeopener.h"
#include "vyrcryptofile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QRandomGenerator>
#include <QThreadStorage>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VYRRecover {

namespace {
QThreadStorage<QSharedPointer<TskAuto> *> &scannerStorage()
{
    static QThreadStorage<QSharedPointer<TskAuto> *> storage;
    return storage;
}

const QStringList vaultFolderNames = {
    QStringLiteral("BrevantTessaly Vault"), QStringLiteral("BrevantTessaly Settings"),
    QStringLiteral("Quillon Vault"),        QStringLiteral("Quillon Settings"),
    QStringLiteral("Varnel Vault"),         QStringLiteral("Varnel Settings"),
};

// Deleted vault files lose their first letter; these are the names we know.
const struct
{
    const char *found;
    const char *restored;
} vaultNameRepairs[] = {
    {"_ersion.dat", "version.dat"}, {"_onfig.dat", "config.dat"}, {"_eychain.dat", "keychain.dat"},
    {"_ndex.dat", "index.dat"},     {"_ault.ico", "vault.ico"},   {"_esktop.ini", "desktop.ini"},
};

const qint64 reportIntervalMs = 1000;
const qint64 estimateAfterMs = 10000;

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The limits of Linux file systems and system calls, in bytes.
const int maxNameBytes = 255;
const int maxPathBytes = 4095;

// Bytes 0x01 to 0x1F become "$", in folder and file names alike.
void replaceControlCharacters(QByteArray &bytes)
{
    for (char &byte : bytes) {
        const unsigned char value = static_cast<unsigned char>(byte);
        if (value >= 0x01 && value <= 0x1f)
            byte = '$';
    }
}

QString tskErrorText()
{
    const char *text = tsk_error_get();
    return text ? QString::fromLocal8Bit(text) : QString();
}
} // namespace

void setCurrentScanner(const QSharedPointer<TskAuto> &scanner)
{
    scannerStorage().setLocalData(new QSharedPointer<TskAuto>(scanner));
    ScanStop::bind(scanner ? &scanner->stopFlag() : nullptr);
}

void clearCurrentScanner()
{
    ScanStop::bind(nullptr);
    if (scannerStorage().hasLocalData())
        scannerStorage().setLocalData(nullptr);
}

TskAuto *currentScanner()
{
    if (!scannerStorage().hasLocalData())
        return nullptr;
    QSharedPointer<TskAuto> *held = scannerStorage().localData();
    return held ? held->data() : nullptr;
}

TskAuto::TskAuto(SharedOptions scanOptions, Signals *signalTarget, const QString &baseFolder)
    : m_target(signalTarget)
    , options(scanOptions)
    , clock(steadyMilliseconds)
    , m_runUuid(QUuid::createUuid().toString())
    , outDir(baseFolder)
    , uuidSource(QRandomGenerator::system()->generate64())
{
}

TskAuto::~TskAuto() = default;

QString TskAuto::runUuid() const
{
    return m_runUuid;
}

void TskAuto::setTarget(Signals *signalTarget)
{
    std::lock_guard<std::mutex> locker(reportMutex);
    sendBurst();
    m_target.store(signalTarget, std::memory_order_release);
}

void TskAuto::detach()
{
    // Waits for a report being sent: once this returns, none reaches the
    // old target, and whatever the controller sends after (a new scan's
    // clearFiles) comes after every report of this scan.
    setTarget(&sink);
    setStopProcessing();
}

void TskAuto::setStopProcessing()
{
    m_stop.store(true, std::memory_order_release);
}

Signals *TskAuto::out()
{
    Signals *signalTarget = target();
    return signalTarget ? signalTarget : &sink;
}

bool TskAuto::stopped()
{
    if (!getStopProcessing() && !driveLost)
        return false;
    ::TskAuto::setStopProcessing();
    return true;
}

void TskAuto::run()
{
    static const char function[] = "VYRRecover::TskAuto::run";
    traceStarted(function);
    startProgress();
    // However the scan ends, the files it found are sent.
    struct BurstRelease
    {
        TskAuto *scanner;
        ~BurstRelease()
        {
            scanner->stopBurstTimer();
            std::lock_guard<std::mutex> locker(scanner->reportMutex);
            scanner->sendBurst();
        }
    } sendFound {this};

    if (!options)
        return;
    errno = 0;
    if (!QDir(outDir).mkdir(m_runUuid)) {
        // Nothing can be stored: a full store must not end in silence.
        const int error = errno ? errno : EIO;
        report(&Signals::handleError, QStringLiteral("could not make the scan's folder in the working store: %1")
                                    .arg(QString::fromLocal8Bit(std::strerror(error))));
        return;
    }
    outDir = QDir(outDir).absoluteFilePath(m_runUuid) + QLatin1Char('/');
    cipher.reset(new StoreCipher);
    if (!cipher->isValid()) {
        report(&Signals::handleError, QStringLiteral("could not set up the encryption of the working store"));
        return;
    }
    chunks.reset(new ChunkBuffer);
    startBurstTimer();

    int walkFlags = 0;
    if (options->doAllocated)
        walkFlags |= TSK_FS_DIR_WALK_FLAG_ALLOC;
    if (options->doUnallocated)
        walkFlags |= TSK_FS_DIR_WALK_FLAG_UNALLOC;
    setFileFilterFlags(TSK_FS_DIR_WALK_FLAG_ENUM(walkFlags));

    // The volume is read through one read-only descriptor, which the
    // platform may have had to ask the desktop for; it is closed when the
    // scan ends, however it ends.
    VolumeOpener::Result opened = VolumeOpener::create()->open(options->drive);
    if (!opened.descriptor.isValid()) {
        report(&Signals::handleError, opened.error);
        return;
    }
    DescriptorImage image(std::move(opened.descriptor));
    if (!image.info() || openImageHandle(image.info())) {
        report(&Signals::handleError, QStringLiteral("%1 \"%2\": %3")
                                    .arg(QLatin1String(VolumeOpener::openFailedText), options->drive,
                                         image.info() ? tskErrorText() : image.error()));
        return;
    }
    // The Sleuth Kit's base must let go of the image before it is closed.
    struct ImageRelease
    {
        TskAuto *scanner;
        ~ImageRelease()
        {
            scanner->closeImage();
            scanner->volume = nullptr;
        }
    } release {this};
    volume = &image;

    imageRead = m_img_info->read;
    m_img_info->read = readImageHook;

    const bool walkFailed = findFilesInFs(0, TSK_FS_TYPE_ENUM(options->fsType));
    // A drive that stopped answering has been reported already.
    if (walkFailed && !driveLost) {
        report(&Signals::handleError, QStringLiteral("error during findfiles"));
        report(&Signals::handleError, lastErrorText());
    }
    // Every readable folder of these file systems lists at least its own
    // entries; an empty FAT volume lists nothing at all.
    if (!walkFailed && !driveLost && !stopped() && listedEntries == 0 && !TSK_FS_TYPE_ISFAT(fsType))
        report(&Signals::handleError, QLatin1String(ScanErrorTally::nothingListedText));
    const QStringList counts = failures.summary();
    for (const QString &line : counts)
        report(&Signals::handleError, line);
    if (walkFailed || driveLost)
        return;
    traceFinished(function);
}

void TskAuto::reportFailure(const QString &message)
{
    if (!message.isEmpty())
        report(&Signals::handleError, message);
}

void TskAuto::checkDriveAnswers(TSK_IMG_INFO *)
{
    if (driveLost || !volume)
        return;
    const int callerErrno = errno;
    int probeErrno = 0;
    const bool answers = volume->firstBlockAnswers(&probeErrno);
    errno = callerErrno;
    if (answers)
        return;
    driveLost = true;
    ::TskAuto::setStopProcessing();
    const QString reason = probeErrno ? QString::fromLocal8Bit(std::strerror(probeErrno))
                                      : QStringLiteral("it gives no data");
    report(&Signals::handleError, QStringLiteral("the drive stopped answering: %1").arg(reason));
}

// Why a file's read failed: The Sleuth Kit's text when it left one (a short
// read of the device leaves none), else the system's.
QString TskAuto::readFailureText(const QString &text, int errorNumber)
{
    if (!text.trimmed().isEmpty())
        return text;
    return QString::fromLocal8Bit(std::strerror(errorNumber ? errorNumber : EIO));
}

// The base class resets the thread's error text once an error has gone
// through handleError(); the text then only survives in its error list.
QString TskAuto::lastErrorText()
{
    const QString text = tskErrorText();
    if (!text.isEmpty())
        return text;
    std::vector<error_record> errors = getErrorList();
    if (errors.empty())
        return text;
    return QString::fromLocal8Bit(errorRecordToString(errors.back()).c_str());
}

TSK_FILTER_ENUM TskAuto::filterVs(const TSK_VS_INFO *)
{
    return stopped() ? TSK_FILTER_STOP : TSK_FILTER_CONT;
}

TSK_FILTER_ENUM TskAuto::filterVol(const TSK_VS_PART_INFO *)
{
    volumeSystemSeen = true;
    return stopped() ? TSK_FILTER_STOP : TSK_FILTER_CONT;
}

TSK_FILTER_ENUM TskAuto::filterFs(TSK_FS_INFO *fsInfo)
{
    if (fsInfo)
        fsType = fsInfo->ftype;
    if (volumeSystemSeen && fsInfo && m_img_info && m_img_info->sector_size) {
        std::snprintf(volumePrefix, sizeof volumePrefix, "vol_%llu/",
                      static_cast<unsigned long long>(fsInfo->offset / m_img_info->sector_size));
    }
    return stopped() ? TSK_FILTER_STOP : TSK_FILTER_CONT;
}

uint8_t TskAuto::handleError()
{
    const char *raw = tsk_error_get();
    const QString text = raw ? QString::fromLocal8Bit(raw) : QString();
    // Once the drive has stopped answering, every further read fails alike.
    if (!driveLost)
        report(&Signals::handleError, text);
    qDebug() << "handle error" << text;
    std::fprintf(stderr, "%s", raw ? raw : "");
    return 0;
}

TSK_RETVAL_ENUM TskAuto::processFile(TSK_FS_FILE *fsFile, const char *path)
{
    if (stopped())
        return TSK_STOP;
    if (!fsFile || !fsFile->name || !fsFile->name->name || !path)
        return TSK_OK;
    const bool virtualEntry = fsFile->meta && (fsFile->meta->type == TSK_FS_META_TYPE_VIRT
                                               || fsFile->meta->type == TSK_FS_META_TYPE_VIRT_DIR);
    if (!virtualEntry)
        ++listedEntries;
    if (isDotDir(fsFile))
        return TSK_OK;
    if (isDir(fsFile)) {
        if (!virtualEntry)
            checkFolderReadable(fsFile, QString::fromUtf8(fsFile->name->name), path);
        return TSK_OK;
    }
    if (isNtfsSystemFiles(fsFile, path) || isFATSystemFiles(fsFile) || FileSystemMetadata::isOwnFile(fsFile, path))
        return TSK_OK;
    const TSK_FS_META *meta = fsFile->meta;
    if (!meta || meta->size == 0)
        return TSK_OK;
    // A pipe, device or socket has no data of its own: one with a size is a
    // regular file whose mode bits got damaged, and its blocks are its data.
    const bool damagedMode = meta->type == TSK_FS_META_TYPE_FIFO || meta->type == TSK_FS_META_TYPE_CHR
                             || meta->type == TSK_FS_META_TYPE_BLK || meta->type == TSK_FS_META_TYPE_SOCK;
    if (!damagedMode && (!isFile(fsFile) || meta->type != TSK_FS_META_TYPE_REG))
        return TSK_OK;

    // Names are single path steps here; a "/" in a crafted one is kept out.
    // Control characters are replaced as in folder names.
    QByteArray rawName(fsFile->name->name);
    replaceControlCharacters(rawName);
    const QString name = QString::fromUtf8(rawName).replace(QLatin1Char('/'), QLatin1Char('$'));
    if (!wanted(name, path)) {
        qDebug() << "file" << QString::fromUtf8(path) << name << "skipped by suffix filter";
        return TSK_OK;
    }
    return storeFile(fsFile, name, relativePath(path));
}

void TskAuto::checkFolderReadable(TSK_FS_FILE *fsFile, const QString &name, const char *path)
{
    // A deleted folder's entries are often gone for good; that is no news.
    if (driveLost || !(fsFile->name->flags & TSK_FS_NAME_FLAG_ALLOC) || !fsFile->meta
        || fsFile->meta->type != TSK_FS_META_TYPE_DIR)
        return;
    if (TSK_FS_DIR *folder = tsk_fs_dir_open_meta(fsFile->fs_info, fsFile->meta->addr)) {
        tsk_fs_dir_close(folder);
        return;
    }
    const QString text = tskErrorText();
    tsk_error_reset();
    if (stopped())
        return;
    QByteArray rawName = name.toUtf8();
    replaceControlCharacters(rawName);
    reportFailure(failures.folderFailed(relativePath(path) + QString::fromUtf8(rawName) + QLatin1Char('/'), text));
}

bool TskAuto::wanted(const QString &name, const char *path) const
{
    if (options->filter.isEmpty() && !options->doVaults)
        return true;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    if (options->filter.contains(suffix, Qt::CaseInsensitive))
        return true;
    return options->doVaults && isVaultPath(QString::fromUtf8(path));
}

// The whole parent path, control characters as "$".
QString TskAuto::relativePath(const char *path) const
{
    QByteArray bytes;
    if (volumeSystemSeen)
        bytes = volumePrefix;
    bytes += path;
    replaceControlCharacters(bytes);
    // A crafted folder name may hold "/" and so bring in "." or ".." steps;
    // those must not lead out of the run folder.
    QStringList steps = QString::fromUtf8(bytes).split(QLatin1Char('/'));
    for (QString &step : steps) {
        if (step == QLatin1String(".") || step == QLatin1String(".."))
            step.fill(QLatin1Char('$'));
    }
    return steps.join(QLatin1Char('/'));
}

// Where in the run folder the copy of a file of relative goes: the folder
// path itself, or where the system's limits would refuse it (a name of more
// than 255 bytes, a path of more than 4095), the longest run of its leading
// folders that fits, so that the file is stored all the same. Cut only
// between whole folder names.
QString TskAuto::storedFolder(const QString &relative) const
{
    const int uuidLength = 38;
    int length = QFile::encodeName(outDir).size() + uuidLength;
    QString folder;
    const QStringList steps = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const int stepLength = QFile::encodeName(step).size();
        if (stepLength > maxNameBytes || length + stepLength + 1 > maxPathBytes)
            break;
        length += stepLength + 1;
        folder += step + QLatin1Char('/');
    }
    return folder;
}

TSK_RETVAL_ENUM TskAuto::storeFile(TSK_FS_FILE *fsFile, const QString &foundName, const QString &foundRelative)
{
    QString name = foundName;
    QString relative = foundRelative;
    const qlonglong size = fsFile->meta->size;
    const uint ctime = uint(fsFile->meta->crtime);

    // Only an announcement, which no list keeps: sent without the lock, so
    // that a slot of it may detach the scanner.
    emit out()->openFile(name, relative, size, ctime);
    qDebug() << "Recover file with name: " << name << "in path" << relative;

    // The copy goes straight into its folder under its final name.
    QString placedRelative = relative;
    QString placedName = name;
    if (options->doVaults && isVaultPath(placedRelative))
        restoreVaultFileName(placedRelative, placedName);
    if (!makeFolder(placedRelative, relative + name))
        return TSK_COR;
    SealedFile file;
    QString uuid;
    for (int attempt = 0;; ++attempt) {
        uuid = newFileUuid();
        errno = 0;
        if (file.create(cipher.get(), lastFolderPath + uuid.toLatin1()))
            break;
        // Never a file that was there: a name taken gets a fresh uuid.
        const int error = errno ? errno : EIO;
        if (error != EEXIST || attempt == 8) {
            qDebug() << "open failed" << error;
            reportFailure(failures.storeFailed(relative + name, error));
            return TSK_COR;
        }
    }

    chunks->start(&file);
    file.writeHeader(*chunks);
    errno = 0;
    const bool walkFailed = tsk_fs_file_walk(fsFile, TSK_FS_FILE_WALK_FLAG_NONE, writeChunk, chunks.get());
    const bool flushFailed = !walkFailed && !chunks->flush();
    if (flushFailed)
        qDebug() << "Error writing file content";
    const bool closeFailed = !walkFailed && !flushFailed && !file.close();
    if (walkFailed || flushFailed || closeFailed) {
        const int readErrno = errno;
        const QString text = tskErrorText();
        qDebug() << "error" << text;
        tsk_error_reset();
        file.remove();
        if (chunks->writeError())
            reportFailure(failures.storeFailed(relative + name, chunks->writeError()));
        else if (closeFailed)
            reportFailure(failures.storeFailed(relative + name, readErrno ? readErrno : EIO));
        else if (!getStopProcessing())
            reportFailure(failures.readFailed(relative + name, readFailureText(text, readErrno)));
        return TSK_COR;
    }

    // What was written in one sequence from the start of a new file is its
    // size, without asking the file system once more.
    QString finalPath;
    if (file.written() - VYRCryptoFile::headerSize == size) {
        qDebug() << "succesfull";
        relative = placedRelative;
        name = listedName(lastFolder, placedName);
        finalPath = outDir + lastFolder + uuid;
    } else {
        qDebug() << "recovery failed, removing file";
        file.remove();
    }

    reportFound(FoundFile {finalPath, name, m_runUuid + QLatin1Char('/') + relative, size, ctime});
    return TSK_OK;
}

bool TskAuto::makeFolder(const QString &relative, const QString &failedPath)
{
    if (!lastFolderPath.isEmpty() && relative == lastRelative)
        return true;
    const QString folder = storedFolder(relative);
    // One mkpath per folder of the run, not per file.
    errno = 0;
    if (!madeFolders.contains(folder)) {
        if (!QDir().mkpath(outDir + folder)) {
            reportFailure(failures.storeFailed(failedPath, errno ? errno : EIO));
            return false;
        }
        noteFolderMade(folder);
    }
    lastRelative = relative;
    lastFolder = folder;
    lastFolderPath = QFile::encodeName(outDir + folder);
    return true;
}

QString TskAuto::listedName(const QString &folder, const QString &name) const
{
    if (!takenInRun(folder + name))
        return name;
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    if (!extension.isEmpty())
        extension.prepend(QLatin1Char('.'));
    for (int n = 1;; ++n) {
        const QString numbered = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;
        qDebug() << "new full filename" << outDir + folder + numbered;
        if (!takenInRun(folder + numbered))
            return numbered;
    }
}

void TskAuto::reportFound(const FoundFile &file)
{
    std::lock_guard<std::mutex> locker(reportMutex);
    Signals *signalTarget = out();
    emit signalTarget->closeFile(file.uuidfilename, file.filename, file.pathname, file.size, file.ctime);
    if (signalTarget != &sink) {
        if (burst.add(file, steadyMilliseconds()))
            sendBurst();
    } else if (target() == &sink && !file.uuidfilename.isEmpty()) {
        QFile::remove(file.uuidfilename);
    }
}

void TskAuto::sendBurst()
{
    if (burst.isEmpty())
        return;
    emit out()->closeFiles(burst.take());
}

void TskAuto::sendBurstWhenDue(qint64 now)
{
    std::lock_guard<std::mutex> locker(reportMutex);
    if (burst.due(now))
        sendBurst();
}

void TskAuto::startBurstTimer()
{
    timerStop = false;
    burstTimer = std::thread([this] { timeBursts(); });
}

void TskAuto::stopBurstTimer()
{
    if (!burstTimer.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(timerMutex);
        timerStop = true;
    }
    timerWake.notify_all();
    burstTimer.join();
}

// Looks twice in every wait that a burst may have.
void TskAuto::timeBursts()
{
    std::unique_lock<std::mutex> lock(timerMutex);
    while (!timerWake.wait_for(lock, std::chrono::milliseconds(FoundFileBurst::maxWaitMs / 2),
                               [this] { return timerStop; })) {
        lock.unlock();
        sendBurstWhenDue(steadyMilliseconds());
        lock.lock();
    }
}

// Only this scan writes into its run folder, and its copies carry uuid
// names: what can be in the way of a name is a folder it made itself.
bool TskAuto::takenInRun(const QString &path) const
{
    return madeFolders.contains(path + QLatin1Char('/'));
}

void TskAuto::noteFolderMade(const QString &folder)
{
    madeFolders.insert(folder);
    for (int slash = folder.indexOf(QLatin1Char('/')); slash >= 0; slash = folder.indexOf(QLatin1Char('/'), slash + 1))
        madeFolders.insert(folder.left(slash + 1));
}

// A random (version 4) uuid from the scan's own generator: one draw from the
// system's random source per scan, not one per file.
QString TskAuto::newFileUuid()
{
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const quint64 value = uuidSource();
        std::memcpy(bytes + i, &value, 8);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    return QUuid::fromRfc4122(QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), 16)).toString();
}

TSK_WALK_RET_ENUM TskAuto::writeChunk(TSK_FS_FILE *, TSK_OFF_T, TSK_DADDR_T, char *buffer, size_t length,
                                      TSK_FS_BLOCK_FLAG_ENUM, void *context)
{
    TskAuto *scanner = currentScanner();
    if (scanner && scanner->stopped())
        return TSK_WALK_STOP;
    ChunkBuffer *chunks = static_cast<ChunkBuffer *>(context);
    if (chunks->append(buffer, qint64(length)))
        return TSK_WALK_CONT;
    qDebug() << "Error writing file content";
    return TSK_WALK_ERROR;
}

ssize_t TskAuto::readImageHook(TSK_IMG_INFO *image, TSK_OFF_T offset, char *buffer, size_t length)
{
    TskAuto *scanner = currentScanner();
    if (!scanner || !scanner->imageRead || scanner->m_img_info != image)
        return 0;
    scanner->stopped();
    const double percent = image->size > 0 ? double(offset) * 100.0 / double(image->size) : 0.0;
    scanner->updateProgress(percent);
    const ssize_t got = scanner->imageRead(image, offset, buffer, length);
    if (got < 0 || (size_t(got) < length && offset + got < image->size))
        scanner->checkDriveAnswers(image);
    return got;
}

void TskAuto::setClock(Clock newClock)
{
    clock = std::move(newClock);
}

void TskAuto::startProgress()
{
    totalStart = updateStart = clock();
    std::fill(std::begin(samples), std::end(samples), 0.0);
}

// Called for every read of the image: the common path is one clock query.
void TskAuto::updateProgress(double percent)
{
    if (updateStart < 0)
        return;
    const qint64 now = clock();
    if (now - updateStart <= reportIntervalMs)
        return;

    std::move(std::begin(samples) + 1, std::end(samples), std::begin(samples));
    samples[4] = percent;
    double sorted[5];
    std::copy(std::begin(samples), std::end(samples), sorted);
    std::sort(std::begin(sorted), std::end(sorted));
    const double median = sorted[2];
    if (median == 0)
        return;

    const qint64 elapsed = now - totalStart;
    const qint64 secondsLeft = std::max<qint64>(0, qint64((100.0 - median) * (double(elapsed) / median) / 1000.0));
    report(&Signals::progress, int(median));
    if (elapsed > estimateAfterMs)
        report(&Signals::timeRemaining, timeText(secondsLeft));
    updateStart = now;
}

QString TskAuto::timeText(qint64 seconds)
{
    const QLatin1Char zero('0');
    QString text = QStringLiteral("%1:%2").arg((seconds / 60) % 60, 2, 10, zero).arg(seconds % 60, 2, 10, zero);
    const qint64 hours = (seconds / 3600) % 24;
    if (hours != 0)
        text.prepend(QStringLiteral("%1:").arg(hours, 2, 10, zero));
    return text;
}

bool TskAuto::isVaultPath(const QString &path)
{
    for (const QString &folder : vaultFolderNames) {
        if (path.contains(folder))
            return true;
    }
    return false;
}

void TskAuto::restoreVaultFileName(QString &path, QString &name)
{
    for (const auto &repair : vaultNameRepairs) {
        if (name == QLatin1String(repair.found)) {
            name = QLatin1String(repair.restored);
            break;
        }
    }
    if (name.size() != 32)
        return;
    for (const QString &folder : vaultFolderNames) {
        if (path.contains(folder)) {
            path = folder + QLatin1Char('/') + name.left(2) + QLatin1Char('/');
            return;
        }
    }
}

} // namespace VYRRecover

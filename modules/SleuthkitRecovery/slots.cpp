#include "slots.h"

#include "logger.h"
#include "membercallguard.h"
#include "tskauto.h"
#include "tskautothread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutexLocker>

namespace VYRRecover {

std::atomic<bool> pumpingEvents {false};

namespace {
// Every wait for a permit or for the start handshake is a try of this long.
const int tryMs = 5000;
} // namespace

Slots::Slots()
    : runPermits(maxRuns)
{
    registerSharedOptions();
    // Something to detach before the first scan; never runs.
    current.reset(new TskAuto(SharedOptions(), nullptr, QString()));
    current->detach();
}

Slots::~Slots()
{
    stopAllProcessing();
}

void Slots::setBaseOutputPath(const QString &path)
{
    QMutexLocker locker(&mutex);
    if (path.isEmpty() || QDir(path).absolutePath() == baseOutputPath)
        return;
    QDir dir(path);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot);
    qDebug() << "entries in base output path:" << entries.size();
    if (!entries.isEmpty()) {
        dir.removeRecursively();
        QDir().mkpath(path);
    }
    baseOutputPath = QDir(path).absolutePath();
    qDebug() << "Base output path... " << baseOutputPath;
}

int Slots::availablePermits() const
{
    return runPermits.available();
}

void Slots::onProcess(SharedOptions options)
{
    traceStarted("VYRRecover::Slots::onProcess");
    if (pumpingEvents)
        return;

    // A request of a model that has gone since must not start a scan for
    // the next one.
    const int requestGeneration = generation;
    QMutexLocker locker(&mutex);
    stopRequested = false;
    MemberCallGuard<Signals> canceledGuard(this, &Signals::canceled);
    emit started();
    // A scan still running stops reporting at once and ends at its next callback.
    current->detach();
    locker.unlock();

    // The mutex stays free while waiting, so that a stop can get in.
    for (;;) {
        pumpingEvents = true;
        QCoreApplication::processEvents();
        pumpingEvents = false;
        if (stopRequested || shuttingDown) {
            stopRequested = false;
            return;
        }
        if (runPermits.tryAcquire(1, tryMs))
            break;
    }

    MemberCallGuard<QSemaphore> permitGuard(&runPermits, &QSemaphore::release, 1);
    locker.relock();
    if (shuttingDown || generation != requestGeneration)
        return;

    // The list of the scan before goes now, and with it the copies it kept,
    // unless that scan still winds down (its own end cleans up then).
    if (maxRuns == 1 || runPermits.tryAcquire(maxRuns - 1)) {
        MemberCallGuard<QSemaphore> otherPermits(&runPermits, &QSemaphore::release, maxRuns - 1);
        removeRunFolders(QString());
    }
    emit clearFiles();
    current.reset(new TskAuto(options, this, baseOutputPath));

    TskAutoThread *thread = new TskAutoThread(current);
    connect(thread, &TskAutoThread::tskAutoFinished, this, &Slots::onThreadFinished, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);

    if (thread->letGo(tryMs)) {
        permitGuard.dismiss();
        canceledGuard.dismiss();
    } else {
        // Never ran: a later clean-up must not take it for a live scan.
        current->detach();
    }
    traceFinished("VYRRecover::Slots::onProcess");
}

void Slots::onStopProcessing()
{
    traceStarted("VYRRecover::Slots::onStopProcessing");
    QMutexLocker locker(&mutex);
    if (!current->getStopProcessing())
        current->detach();
    stopRequested = true;
    emit canceled();
    traceFinished("VYRRecover::Slots::onStopProcessing");
}

void Slots::onThreadFinished()
{
    traceStarted("VYRRecover::Slots::onThreadFinished");
    if (!TskAutoThread::currentScanLetGo()) {
        // Its start handshake failed and the controller already took back
        // the permit; this scan never ran, so it holds nothing to give back.
        traceFinished("VYRRecover::Slots::onThreadFinished");
        return;
    }

    // The permit goes back before the mutex is unlocked: two scans ending
    // at once would otherwise each see the other's permit still held, and
    // neither would clean up.
    QMutexLocker locker(&mutex);
    MemberCallGuard<QSemaphore> ownPermit(&runPermits, &QSemaphore::release, 1);
    // Clean up only when no other scan holds a permit.
    if (maxRuns == 1 || runPermits.tryAcquire(maxRuns - 1)) {
        ownPermit.dismiss();
        MemberCallGuard<QSemaphore> allPermits(&runPermits, &QSemaphore::release, maxRuns);
        MemberCallGuard<Signals> finishedGuard(this, &Signals::finished);
        const bool currentStopped = current->getStopProcessing();
        if (currentStopped)
            finishedGuard.dismiss();
        qDebug() << "active directory... " << current->runUuid();
        // The newest scan's files are the ones listed, also after a Cancel:
        // its copies stay until a new scan clears the list or the program ends.
        removeRunFolders(current->runUuid());
    }
    traceFinished("VYRRecover::Slots::onThreadFinished");
}

void Slots::removeRunFolders(const QString &keep)
{
    // An empty path would name the working directory.
    if (baseOutputPath.isEmpty())
        return;
    const QDir base(baseOutputPath);
    const QStringList folders = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        if (!shuttingDown && name == keep)
            continue;
        qDebug() << "removing directory... " << name;
        QDir(base.filePath(name)).removeRecursively();
    }
}

void Slots::stopAllProcessing()
{
    traceStarted("VYRRecover::Slots::stopAllProcessing");
    if (shuttingDown)
        return;
    {
        QMutexLocker locker(&mutex);
        shuttingDown = true;
        // Emitted on this thread, so the canceled reaches the model at once.
        onStopProcessing();
    }
    // Kept until resume(): no scan can start meanwhile. Not waited for
    // here: a stopped scan may take seconds to end and clean up, and the
    // window closing must not wait for it (scansEnded waits, once the
    // window is gone).
    permitsKept = runPermits.tryAcquire(maxRuns);
    traceFinished("VYRRecover::Slots::stopAllProcessing");
}

bool Slots::scansEnded(int timeoutMs)
{
    if (!shuttingDown)
        return false;
    if (!permitsKept) {
        permitsKept = runPermits.tryAcquire(maxRuns, timeoutMs);
        if (!permitsKept)
            qDebug() << "Recover shutdown timed out!";
    }
    return permitsKept;
}

void Slots::resume()
{
    QMutexLocker locker(&mutex);
    if (!shuttingDown)
        return;
    ++generation;
    if (permitsKept)
        runPermits.release(maxRuns);
    permitsKept = false;
    shuttingDown = false;
}

} // namespace VYRRecover

#include "tskauto.h"

#include "logger.h"

#include <QDir>
#include <QThreadStorage>
#include <QUuid>

namespace VYRRecover {

namespace {
QThreadStorage<QSharedPointer<TskAuto> *> &scannerStorage()
{
    static QThreadStorage<QSharedPointer<TskAuto> *> storage;
    return storage;
}
} // namespace

void setCurrentScanner(const QSharedPointer<TskAuto> &scanner)
{
    scannerStorage().setLocalData(new QSharedPointer<TskAuto>(scanner));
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
    , m_runUuid(QUuid::createUuid().toString())
    , outDir(baseFolder)
{
}

TskAuto::~TskAuto() = default;

QString TskAuto::runUuid() const
{
    return m_runUuid;
}

void TskAuto::detach()
{
    setTarget(&sink);
    setStopProcessing();
}

void TskAuto::setStopProcessing()
{
    m_stop.store(true, std::memory_order_release);
}

bool TskAuto::stopped()
{
    if (!getStopProcessing())
        return false;
    ::TskAuto::setStopProcessing();
    return true;
}

// --- placeholder bodies; the scan itself is filled in separately ---
void TskAuto::run() {}
TSK_FILTER_ENUM TskAuto::filterVs(const TSK_VS_INFO *) { return stopped() ? TSK_FILTER_STOP : TSK_FILTER_CONT; }
TSK_FILTER_ENUM TskAuto::filterVol(const TSK_VS_PART_INFO *) { return stopped() ? TSK_FILTER_STOP : TSK_FILTER_CONT; }
TSK_FILTER_ENUM TskAuto::filterFs(TSK_FS_INFO *) { return stopped() ? TSK_FILTER_STOP : TSK_FILTER_CONT; }
TSK_RETVAL_ENUM TskAuto::processFile(TSK_FS_FILE *, const char *) { return stopped() ? TSK_STOP : TSK_OK; }
uint8_t TskAuto::handleError() { return 0; }
TSK_WALK_RET_ENUM TskAuto::writeChunk(TSK_FS_FILE *, TSK_OFF_T, TSK_DADDR_T, char *, size_t, TSK_FS_BLOCK_FLAG_ENUM, void *) { return TSK_WALK_CONT; }
ssize_t TskAuto::readImageHook(TSK_IMG_INFO *, TSK_OFF_T, char *, size_t) { return 0; }
void TskAuto::updateProgress(double) {}
bool TskAuto::isVaultPath(const QString &) { return false; }
void TskAuto::restoreVaultFileName(QString &, QString &) {}

} // namespace VYRRecover

bool currentScanStopped()
{
    VYRRecover::TskAuto *scanner = VYRRecover::currentScanner();
    return scanner && scanner->getStopProcessing();
}

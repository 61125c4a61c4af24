#ifndef VYRRECOVER_TSKAUTO_H
#define VYRRECOVER_TSKAUTO_H

#include "foundfileburst.h"
#include "recoveryoptions.h"
#include "scanstop.h"
#include "scanerrortally.h"
#include "signals.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <tsk/libtsk.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

class ChunkBuffer;
class DescriptorImage;
class StoreCipher;

namespace VYRRecover {

// One scan of one drive: opens the volume device read-only as an image,
// walks its file system (allocated and deleted entries) and stores every
// wanted file encrypted in the run folder of the working store.
class TskAuto : public ::TskAuto
{
public:
    // Milliseconds on a monotonic clock; tests put a fake one in.
    typedef std::function<qint64()> Clock;

    TskAuto(SharedOptions options, Signals *target, const QString &baseFolder);
    ~TskAuto() override;

    // The whole scan; called once, on the scan thread.
    void run();

    QString runUuid() const;

    // Where every signal of this scanner goes. Written from other threads
    // while the scan emits; a report is sent under reportMutex, which a
    // change of target waits for. The found files gathered for the old
    // target go to it before the change.
    Signals *target() const { return m_target.load(std::memory_order_acquire); }
    void setTarget(Signals *signalTarget);
    Signals *sinkSignals() { return &sink; }

    // Detach from the controller: reports go to the sink, then the walk stops.
    void detach();

    // The scanner's own stop flag. Raised from any thread; the scan thread
    // polls it in every callback and passes it on to The Sleuth Kit's walk.
    void setStopProcessing();
    bool getStopProcessing() const { return m_stop.load(std::memory_order_acquire); }
    const std::atomic<bool> &stopFlag() const { return m_stop; }

    TSK_FILTER_ENUM filterVs(const TSK_VS_INFO *vsInfo) override;
    TSK_FILTER_ENUM filterVol(const TSK_VS_PART_INFO *vsPart) override;
    TSK_FILTER_ENUM filterFs(TSK_FS_INFO *fsInfo) override;
    TSK_RETVAL_ENUM processFile(TSK_FS_FILE *fsFile, const char *path) override;
    uint8_t handleError() override;

    static TSK_WALK_RET_ENUM writeChunk(TSK_FS_FILE *fsFile, TSK_OFF_T offset, TSK_DADDR_T address,
                                        char *buffer, size_t length, TSK_FS_BLOCK_FLAG_ENUM flags,
                                        void *context);
    static ssize_t readImageHook(TSK_IMG_INFO *image, TSK_OFF_T offset, char *buffer, size_t length);
    void updateProgress(double percent);

    // Replaces the progress clock; call before run() (or before startProgress()).
    void setClock(Clock clock);
    // Starts both progress timers and clears the samples; run() begins with it.
    void startProgress();
    // "mm:ss", or "hh:mm:ss" when there are hours; whole days are dropped.
    static QString timeText(qint64 seconds);

    static bool isVaultPath(const QString &path);
    static void restoreVaultFileName(QString &path, QString &name);

private:
    // Passes a raised stop flag on to The Sleuth Kit; scan thread only.
    bool stopped();
    bool wanted(const QString &name, const char *path) const;
    QString relativePath(const char *path) const;
    QString storedFolder(const QString &relative) const;
    bool takenInRun(const QString &path) const;
    void noteFolderMade(const QString &folder);
    QString newFileUuid();
    TSK_RETVAL_ENUM storeFile(TSK_FS_FILE *fsFile, const QString &name, const QString &relative);
    // The run folder's folder for relative, made once; false when it cannot be made.
    bool makeFolder(const QString &relative, const QString &failedPath);
    // The name a copy is listed under in folder: a folder made there takes a number.
    QString listedName(const QString &folder, const QString &name) const;
    QString lastErrorText();
    static QString readFailureText(const QString &text, int errorNumber);
    void reportFailure(const QString &message);
    // After a failed read of the drive: ends the scan when the drive no
    // longer gives even its first block.
    void checkDriveAnswers(TSK_IMG_INFO *image);
    // A folder whose own entries cannot be read hides every file below it:
    // told, as The Sleuth Kit's walk passes over it without a word.
    void checkFolderReadable(TSK_FS_FILE *fsFile, const QString &name, const char *path);
    // The target, or the sink for a scanner made without one.
    Signals *out();
    // Sends one report to out(), never to a target being replaced; the
    // found files gathered so far go first, so the order is kept.
    template <typename... Parameters, typename... Values>
    void report(void (Signals::*signal)(Parameters...), Values &&...values)
    {
        std::lock_guard<std::mutex> locker(reportMutex);
        sendBurst();
        (out()->*signal)(std::forward<Values>(values)...);
    }
    // closeFile at once, and the file into the burst for the target. A copy
    // whose report goes to the sink (the scan was detached) is deleted: the
    // list that Cancel keeps never learns of it.
    void reportFound(const FoundFile &file);
    // Under reportMutex: the gathered found files to out() in one call.
    void sendBurst();
    void sendBurstWhenDue(qint64 now);
    // While the scan runs, a thread of its own sends a burst that has waited
    // its time, also while the scan thread waits for a slow drive.
    void startBurstTimer();
    void stopBurstTimer();
    void timeBursts();

    // Not recursive: nothing sent under it may send again.
    // A standard mutex, which ThreadSanitizer sees through.
    std::mutex reportMutex;
    FoundFileBurst burst; // under reportMutex
    std::thread burstTimer;
    std::mutex timerMutex;
    std::condition_variable timerWake;
    bool timerStop = false; // under timerMutex
    std::atomic<Signals *> m_target;
    SharedOptions options;
    bool volumeSystemSeen = false;
    char volumePrefix[260] = {};
    Clock clock;
    qint64 totalStart = -1;  // invalid until the scan starts
    qint64 updateStart = -1;
    double samples[5] = {};
    ssize_t (*imageRead)(TSK_IMG_INFO *, TSK_OFF_T, char *, size_t) = nullptr;
    QString m_runUuid;
    QString outDir;
    QSet<QString> madeFolders; // every folder made in this run, with its "/"
    // The last relative path stored into and its folder, as text and as the
    // file system's bytes: the files of a folder come one after another.
    QString lastRelative;
    QString lastFolder;
    QByteArray lastFolderPath;
    bool lastFolderMade = false;
    // Set up once per scan, on the scan thread.
    std::unique_ptr<StoreCipher> cipher;
    std::unique_ptr<ChunkBuffer> chunks;
    std::mt19937_64 uuidSource;
    ScanErrorTally failures;
    bool driveLost = false; // scan thread only
    DescriptorImage *volume = nullptr; // while run() reads it
    int listedEntries = 0;  // real entries the walk gave, virtual ones not counted
    TSK_FS_TYPE_ENUM fsType = TSK_FS_TYPE_DETECT;
    Signals sink;
    std::atomic<bool> m_stop {false};
};

// Binds scanner to the calling thread (the scan thread) until it ends; its
// stop flag answers currentScanStopped() there.
void setCurrentScanner(const QSharedPointer<TskAuto> &scanner);
// Drops the calling thread's binding (for threads that outlive their scan).
void clearCurrentScanner();
// The scanner bound to the calling thread, or null.
TskAuto *currentScanner();

} // namespace VYRRecover

#endif // VYRRECOVER_TSKAUTO_H

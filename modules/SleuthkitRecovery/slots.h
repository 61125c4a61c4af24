#ifndef VYRRECOVER_SLOTS_H
#define VYRRECOVER_SLOTS_H

#include "recoveryoptions.h"
#include "signals.h"

#include <QMutex>
#include <QSemaphore>
#include <QSharedPointer>
#include <QString>

#include <atomic>

namespace VYRRecover {

class TskAuto;

// True only while a start that waits for a run permit lets the controller
// thread handle its pending events; a start delivered then is dropped.
extern std::atomic<bool> pumpingEvents;

// The scan controller: starts and stops scans, each on its own
// TskAutoThread, removes superseded run folders and stops everything at
// shutdown. At most maxRuns scans exist at once: one stopping and the one
// that replaced it. Its signals are the engine's; an attached scanner emits
// through it.
class Slots : public Signals
{
    Q_OBJECT
public:
    Slots();
    ~Slots() override;

    // Takes the working-store base folder of the model that drives the
    // controller; each model has its own. Call while no scan runs.
    void setBaseOutputPath(const QString &path);

    // Shutdown, on the GUI thread: stops every scan without waiting for it;
    // the permits of the scans, as they end, are kept, so that no scan
    // starts again.
    void stopAllProcessing();
    // After stopAllProcessing: waits up to timeoutMs for scans that had not
    // ended yet; true once no scan thread runs.
    bool scansEnded(int timeoutMs);
    // Ends a shutdown for the next model: the kept permits go back and scans
    // may start again. Start requests of the earlier model still on their
    // way are dropped.
    void resume();

    // Test seam: permits that no scan holds.
    int availablePermits() const;

public slots:
    void onProcess(VYRRecover::SharedOptions options);
    void onStopProcessing();

private slots:
    // Runs on the finishing scan thread.
    void onThreadFinished();

private:
    void removeRunFolders(const QString &keep);

    const int maxRuns = 2;
    QRecursiveMutex mutex;
    QSemaphore runPermits;
    std::atomic<bool> stopRequested {false};
    std::atomic<bool> shuttingDown {false};
    bool permitsKept = false; // by the shutdown; GUI thread only
    std::atomic<int> generation {0}; // counts resume()
    QSharedPointer<TskAuto> current;
    QString baseOutputPath;
};

} // namespace VYRRecover

#endif // VYRRECOVER_SLOTS_H

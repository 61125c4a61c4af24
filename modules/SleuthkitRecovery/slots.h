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

    // Takes the working-store base folder once; call before moving to the
    // controller thread.
    void setBaseOutputPath(const QString &path);

    // Shutdown, on the GUI thread: stops every scan, waits for the scans to
    // end and keeps their permits, so that no scan starts again.
    void stopAllProcessing();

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
    QSharedPointer<TskAuto> current;
    QString baseOutputPath;
};

} // namespace VYRRecover

#endif // VYRRECOVER_SLOTS_H

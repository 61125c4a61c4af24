#ifndef SHUTDOWNSIGNALS_H
#define SHUTDOWNSIGNALS_H

#include <QObject>

class QSocketNotifier;

// Ends the application's event loop when the system asks the program to end
// (SIGTERM, as at a logout; SIGINT; SIGHUP when its terminal goes), so that
// the normal shutdown runs: scans stop and the working store is deleted.
// The handler acts once per signal; the same signal again ends the program
// at once.
class ShutdownSignals : public QObject
{
    Q_OBJECT
public:
    // Call once the application object exists; later calls do nothing.
    static void install();

signals:
    void received(int signalNumber);

private:
    explicit ShutdownSignals(QObject *parent);
    void onSignal();

    QSocketNotifier *notifier = nullptr;
};

#endif // SHUTDOWNSIGNALS_H

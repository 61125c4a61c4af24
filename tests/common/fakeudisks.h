#ifndef FAKEUDISKS_H
#define FAKEUDISKS_H

#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class QObject;
class QProcess;

// A private system bus (its own dbus-daemon on a unix socket in a temporary
// folder) and, on it, a stand-in for udisks2 that knows one block device:
// ResolveDevice on the manager, OpenForBackup on the block object. The
// stand-in answers on a thread of its own, so that a blocking call from the
// test's threads, or from another process, gets its answer.
class FakeUdisks
{
public:
    enum Mode {
        Grant,       // hands out a read-only descriptor of the image
        Refuse,      // answers with udisks2's authorisation error
        NoMethod,    // a block object without OpenForBackup, as in an old udisks2
        NoService,   // the bus runs, nobody owns udisks2's name
    };

    // The image is opened here, before a test takes its rights away.
    FakeUdisks(Mode mode, const QString &devicePath);
    ~FakeUdisks();
    FakeUdisks(const FakeUdisks &) = delete;
    FakeUdisks &operator=(const FakeUdisks &) = delete;

    bool isRunning() const { return running; }
    QString error() const { return reason; }
    // For DBUS_SYSTEM_BUS_ADDRESS; any user may connect.
    QString address() const { return busAddress; }

    // What the callers asked for: OpenForBackup calls, and whether every one
    // allowed an interactive prompt.
    int openRequests() const;
    bool promptsAllowed() const;

private:
    bool startBus();
    bool startService(Mode mode, const QString &devicePath);

    QTemporaryDir folder;
    std::unique_ptr<QProcess> daemon;
    QThread serviceThread;
    QObject *manager = nullptr;
    QObject *block = nullptr;
    QString connectionName;
    QString busAddress;
    QString reason;
    bool running = false;
};

#endif // FAKEUDISKS_H

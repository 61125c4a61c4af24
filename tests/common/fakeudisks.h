#ifndef FAKEUDISKS_H
#define FAKEUDISKS_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class QObject;
class QProcess;
class FakeUdisksBlock;

// A private system bus (its own dbus-daemon on a unix socket in a temporary
// folder) and, on it, a stand-in for udisks2 that knows one block device:
// ResolveDevice on the manager; OpenDevice and OpenForBackup on the block
// object, answered as udisks2 2.9 answers them. The stand-in answers on a
// thread of its own, so that a blocking call from the test's threads, or
// from another process, gets its answer, and several requests may wait for
// their answers at once.
class FakeUdisks
{
public:
    enum Mode {
        Grant,        // hands out a read-only descriptor of the image
        Refuse,       // the policy says no, at once and without a prompt
        Dismiss,      // the user closes the prompt, a moment after it came up
        CannotPrompt, // no authentication agent: nobody could be asked
        OldUdisks,    // a udisks2 older than 2.7.3: OpenForBackup only
        NoMethod,     // a block object without either method
        NoService,    // the bus runs, nobody owns udisks2's name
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

    // While mounted, OpenForBackup's exclusive open fails as udisks2's does.
    void setMounted(bool mounted);
    // Every answer to an open request comes this much later, as after a
    // prompt the user takes that long to answer.
    void setAnswerDelay(int ms);
    // Sends the answers still waiting for their delay now.
    void answerNow();
    // Hands out a descriptor of path instead of the image; opened here.
    bool handOver(const QString &path);

    // What the callers asked for: every call of an open method the block
    // object knows ("OpenDevice r", "OpenForBackup"), how many got their
    // answer, whether every one allowed an interactive prompt, and whether
    // any asked OpenDevice for more than reading.
    int openRequests() const;
    QStringList requests() const;
    int answers() const;
    bool promptsAllowed() const;
    bool writeAsked() const;

private:
    bool startBus();
    bool startService(Mode mode, const QString &devicePath);

    QTemporaryDir folder;
    std::unique_ptr<QProcess> daemon;
    QThread serviceThread;
    QObject *manager = nullptr;
    FakeUdisksBlock *block = nullptr;
    QString connectionName;
    QString busAddress;
    QString reason;
    bool running = false;
};

#endif // FAKEUDISKS_H

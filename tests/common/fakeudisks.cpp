/*
 * Runs a private D-Bus daemon of system type in a temporary folder and plays the UDisks2 service
 * for one device on its own connection. A manager object resolves the device path to one block
 * object, and the block answers OpenForBackup and OpenDevice as the chosen Mode dictates. The
 * block checks and records each call, works out the reply at once and hands it to the service
 * thread. That thread sends it after the current delay, or when answerNow asks. Atomic counters
 * and the call list let the test read from its own thread what was asked and answered.
 */
#include "fakeudisks.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTimer>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace {
const char service[] = "org.freedesktop.UDisks2";
const char managerPath[] = "/org/freedesktop/UDisks2/Manager";
const char blockPath[] = "/org/freedesktop/UDisks2/block_devices/fake0";

// %1 becomes the socket path. The policy lets every user connect, own any name and send or receive
// anything, so the test can own the UDisks2 name on a bus of system type.
const char busConfiguration[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>system</type>\n"
    "  <listen>unix:path=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow user=\"*\"/>\n"
    "    <allow own=\"*\"/>\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow receive_sender=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

// A temporary folder is made for its owner only; read and enter rights for group and others let
// other users reach the socket inside it.
const QFileDevice::Permissions everyoneMayEnter = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther;
const QFileDevice::Permissions everyoneMayWrite =
    everyoneMayEnter | QFileDevice::WriteGroup | QFileDevice::WriteOther;
} // namespace

class FakeUdisksManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Manager")
public:
    explicit FakeUdisksManager(const QString &node) : devicePath(node) {}

public slots:
    // Compares only the path option with the device given to FakeUdisks; any other device, or
    // none, resolves to an empty list. The options argument is ignored.
    QList<QDBusObjectPath> ResolveDevice(const QVariantMap &device, const QVariantMap &)
    {
        QList<QDBusObjectPath> found;
        if (device.value(QStringLiteral("path")).toString() == devicePath)
            found << QDBusObjectPath(QLatin1String(blockPath));
        return found;
    }

private:
    const QString devicePath;
};

// The block object, answering its messages by hand so that an answer may
// come late and a method may be missing as in an older udisks2.
class FakeUdisksBlock : public QDBusVirtualObject
{
    Q_OBJECT
public:
    static const int dismissDelayMs = 300;

    // Takes ownership of the descriptor: the destructor or a later handOver closes it.
    FakeUdisksBlock(FakeUdisks::Mode mode, const QString &node, int descriptor)
        : mode(mode), devicePath(node), fd(descriptor)
    {
        // A person closes the prompt some time after it came up.
        if (mode == FakeUdisks::Dismiss)
            delayMs.storeRelease(dismissDelayMs);
    }
    ~FakeUdisksBlock() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    // Count of replies sent, successful or not.
    QAtomicInt answered;
    // Starts at 1 and drops to 0 for good once any call arrives that forbids interaction.
    QAtomicInt promptsAllowed {1};
    // Set once an OpenDevice asks for any mode other than r.
    QAtomicInt writeAsked;
    QAtomicInt mounted;
    QAtomicInt delayMs;

    QStringList calls() const
    {
        QMutexLocker locker(&mutex);
        return called;
    }

    bool handOver(const QString &path)
    {
        // The new file is opened before the old descriptor is touched, so on failure the old one
        // stays in use.
        const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (other < 0)
            return false;
        // Under the mutex, so a reply being made never reads a descriptor while it is being
        // closed. Earlier replies hold their own copy, since QDBusUnixFileDescriptor duplicates
        // the descriptor.
        QMutexLocker locker(&mutex);
        if (fd >= 0)
            ::close(fd);
        fd = other;
        return true;
    }

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.UDisks2.Block"))
            return false;
        const QString method = message.member();
        // OpenForBackup exists unless the mode is NoMethod, and OpenDevice is also missing under
        // OldUdisks. So OldUdisks answers OpenForBackup but gives UnknownMethod for OpenDevice.
        const bool knows = method == QLatin1String("OpenForBackup")
                           ? mode != FakeUdisks::NoMethod
                           : method == QLatin1String("OpenDevice") && mode != FakeUdisks::NoMethod
                                 && mode != FakeUdisks::OldUdisks;
        if (!knows) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                     QStringLiteral("No such method '%1'").arg(method)));
            return true;
        }
        const bool openDevice = method == QLatin1String("OpenDevice");
        // OpenDevice takes a mode string and options, OpenForBackup options only. A call of
        // another shape is refused before it is recorded.
        if (message.signature() != QLatin1String(openDevice ? "sa{sv}" : "a{sv}")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                     QStringLiteral("Type of message, '(%1)', does not match")
                                                         .arg(message.signature())));
            return true;
        }
        const QString modeAsked = openDevice ? message.arguments().at(0).toString() : QString();
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().constLast());
        {
            QMutexLocker locker(&mutex);
            // Recorded as "OpenDevice rw" or "OpenForBackup"; calls refused for an unknown method
            // or wrong arguments never reach the list.
            called << (openDevice ? QStringLiteral("OpenDevice ") + modeAsked : method);
        }
        // Both are needed: the option set to false (an absent option counts as true, so no
        // interaction) and the message's own flag allowing interaction.
        const bool interactive = !options.value(QStringLiteral("auth.no_user_interaction"), true).toBool()
                                 && message.isInteractiveAuthorizationAllowed();
        if (!interactive)
            promptsAllowed.storeRelease(0);
        if (openDevice && modeAsked != QLatin1String("r"))
            writeAsked.storeRelease(1);

        // As udisks2: the prompt first, then the open.
        QDBusMessage reply;
        // The order of checks decides the answer. An unknown mode comes first, then no prompt
        // possible, dismissal, refusal and a busy device (mounted, with OpenForBackup or O_EXCL in
        // OpenDevice's flags), and only then success. Dismiss with an interactive rw call gives
        // NotAuthorizedDismissed, by default 300 ms later.
        if (openDevice && !isOneOf(modeAsked, {"r", "w", "rw"}))
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.Failed"),
                                             QStringLiteral("Unknown mode '%1'").arg(modeAsked));
        else if (mode == FakeUdisks::CannotPrompt || !interactive)
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain"),
                                             QStringLiteral("Not authorized to perform operation"));
        else if (mode == FakeUdisks::Dismiss)
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedDismissed"),
                                             QStringLiteral("The authentication dialog was dismissed"));
        // polkit's "no" without a prompt, as for a user outside the active
        // session; a wrong password ends the same way.
        else if (mode == FakeUdisks::Refuse)
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"),
                                             QStringLiteral("Not authorized to perform operation"));
        // OpenForBackup opens with O_EXCL; OpenDevice only where asked to.
        else if (mounted.loadAcquire()
                 && (!openDevice || (options.value(QStringLiteral("flags")).toInt() & O_EXCL)))
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.Failed"),
                                             QStringLiteral("Error opening device %1: Device or resource busy")
                                                 .arg(devicePath));
        else {
            QMutexLocker locker(&mutex);
            // The reply carries the descriptor opened for the image, read-only whatever mode was
            // asked.
            reply = message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(fd)));
        }
        // Sent from the service thread, later where the user takes time.
        const int delay = delayMs.loadAcquire();
        // Queued to the thread the block was moved to, where the reply and the connection's name
        // wait under a rising id until the timer or answerNow sends them.
        QMetaObject::invokeMethod(
            this,
            [this, reply, name = connection.name(), delay]() {
                const int id = ++lastHeld;
                held.insert(id, {reply, name});
                QTimer::singleShot(delay, this, [this, id]() { send(id); });
            },
            Qt::QueuedConnection);
        return true;
    }

    // Sends every answer still held, as if the user answered now.
    void answerNow()
    {
        // Blocks until the service thread has sent every held answer; their timers still fire
        // later and find nothing under their ids. Called from the service thread itself, it would
        // never return.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                const QList<int> ids = held.keys();
                for (const int id : ids)
                    send(id);
            },
            Qt::BlockingQueuedConnection);
    }

private:
    static bool isOneOf(const QString &value, std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            if (value == QLatin1String(name))
                return true;
        }
        return false;
    }

    // Service thread only.
    void send(int id)
    {
        // take removes the answer, so each one goes out once; an id already sent yields a default
        // message, whose type is invalid.
        const auto answer = held.take(id);
        if (answer.first.type() == QDBusMessage::InvalidMessage)
            return;
        // The connection is found again by the name captured when the call came in.
        QDBusConnection(answer.second).send(answer.first);
        answered.fetchAndAddOrdered(1);
    }

    const FakeUdisks::Mode mode;
    const QString devicePath;
    QMap<int, QPair<QDBusMessage, QString>> held; // answer, connection name
    int lastHeld = 0;
    mutable QMutex mutex;
    QStringList called;
    int fd;
};

FakeUdisks::FakeUdisks(Mode mode, const QString &devicePath)
{
    // Shared by every instance, so each gets its own connection name: fake-udisks-0, then
    // fake-udisks-1 and so on.
    static QAtomicInt connections;
    connectionName = QStringLiteral("fake-udisks-%1").arg(connections.fetchAndAddRelaxed(1));
    // The service starts only when the bus did, and running is true only if both succeed.
    running = startBus() && startService(mode, devicePath);
}

FakeUdisks::~FakeUdisks()
{
    // The connection is deleted later on the bus library's own thread, which
    // then disconnects from every object still registered: unregistered here
    // first (under the connection's lock), they can be deleted below without
    // that thread meeting them half gone.
    if (!busAddress.isEmpty()) {
        QDBusConnection bus(connectionName);
        if (manager && bus.isConnected()) {
            bus.unregisterObject(QLatin1String(managerPath));
            bus.unregisterObject(QLatin1String(blockPath));
        }
        QDBusConnection::disconnectFromBus(connectionName);
    }
    // The thread ends only after the bus is left. Manager and block are deleted once their thread
    // has finished, so none of their queued calls or timers runs during deletion.
    serviceThread.quit();
    serviceThread.wait();
    delete manager;
    delete block;
    // terminate asks the daemon to quit; kill follows if it has not quit within 30 seconds.
    if (daemon) {
        daemon->terminate();
        if (!daemon->waitForFinished(30000))
            daemon->kill();
        daemon->waitForFinished(30000);
    }
}

bool FakeUdisks::startBus()
{
    if (!folder.isValid() || !QFile::setPermissions(folder.path(), everyoneMayEnter)) {
        reason = QStringLiteral("no folder for the bus");
        return false;
    }
    const QString socket = folder.filePath(QStringLiteral("system_bus_socket"));
    const QString configPath = folder.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly)
        || config.write(QString::fromLatin1(busConfiguration).arg(socket).toUtf8()) < 0) {
        reason = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    config.close();

    daemon = std::make_unique<QProcess>();
    daemon->setProcessChannelMode(QProcess::SeparateChannels);
    // --nofork keeps the daemon a child that this QProcess can stop, and --print-address makes it
    // write its address on standard output.
    daemon->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configPath,
                                                  QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                                  QStringLiteral("--print-address")});
    // The address comes once the daemon listens.
    QByteArray printed;
    // Reads until a full line has come, giving up after 30 seconds with nothing new.
    while (!printed.contains('\n') && daemon->waitForReadyRead(30000))
        printed += daemon->readAllStandardOutput();
    if (!printed.contains('\n')) {
        reason = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon->readAllStandardError());
        return false;
    }
    // Connecting to a unix socket needs write access to it.
    QFile::setPermissions(socket, everyoneMayWrite);
    // The first line, trimmed, is the address that startService connects to.
    busAddress = QString::fromUtf8(printed.left(printed.indexOf('\n')).trimmed());
    return true;
}

bool FakeUdisks::startService(Mode mode, const QString &devicePath)
{
    // NoService leaves the bus running with nobody owning the UDisks2 name; running still becomes
    // true.
    if (mode == NoService)
        return true;
    // The block keeps this read-only descriptor and hands copies of it out in its replies.
    const int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = QStringLiteral("cannot open the image for the service");
        return false;
    }
    manager = new FakeUdisksManager(devicePath);
    block = new FakeUdisksBlock(mode, devicePath, fd);
    // Moved to the service thread, so their queued calls and timers run there and not on the
    // test's thread.
    serviceThread.start();
    manager->moveToThread(&serviceThread);
    block->moveToThread(&serviceThread);

    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, connectionName);
    if (!bus.isConnected()) {
        reason = QStringLiteral("cannot connect to the bus: ") + bus.lastError().message();
        return false;
    }
    // The objects are registered before the name, so once the name shows on the bus both paths
    // answer. On failure the destructor still unregisters and disconnects, since busAddress is
    // set.
    if (!bus.registerObject(QLatin1String(managerPath), manager, QDBusConnection::ExportAllSlots)
        || !bus.registerVirtualObject(QLatin1String(blockPath), block)
        || !bus.registerService(QLatin1String(service))) {
        reason = QStringLiteral("cannot register the service: ") + bus.lastError().message();
        return false;
    }
    return true;
}

void FakeUdisks::setMounted(bool mounted)
{
    // Without a block (NoService or a failed start) these calls do nothing, and the queries answer
    // zero, false or empty.
    if (block)
        block->mounted.storeRelease(mounted ? 1 : 0);
}

void FakeUdisks::setAnswerDelay(int ms)
{
    if (block)
        block->delayMs.storeRelease(ms);
}

void FakeUdisks::answerNow()
{
    if (block)
        block->answerNow();
}

bool FakeUdisks::handOver(const QString &path)
{
    return block && block->handOver(path);
}

int FakeUdisks::openRequests() const
{
    // Counts recorded calls, those answered with an error included.
    return requests().size();
}

QStringList FakeUdisks::requests() const
{
    return block ? block->calls() : QStringList();
}

int FakeUdisks::answers() const
{
    return block ? block->answered.loadAcquire() : 0;
}

bool FakeUdisks::promptsAllowed() const
{
    return block && block->promptsAllowed.loadAcquire() == 1;
}

bool FakeUdisks::writeAsked() const
{
    return block && block->writeAsked.loadAcquire() == 1;
}

#include "fakeudisks.moc"

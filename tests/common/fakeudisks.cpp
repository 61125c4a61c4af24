#include "fakeudisks.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace {
const char service[] = "org.freedesktop.UDisks2";
const char managerPath[] = "/org/freedesktop/UDisks2/Manager";
const char blockPath[] = "/org/freedesktop/UDisks2/block_devices/fake0";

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

class FakeUdisksBlock : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Block")
public:
    FakeUdisksBlock(int descriptor, bool grant) : fd(descriptor), grants(grant) {}
    ~FakeUdisksBlock() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    QAtomicInt requests;
    QAtomicInt promptsAllowed {1};

public slots:
    QDBusUnixFileDescriptor OpenForBackup(const QVariantMap &options)
    {
        requests.fetchAndAddOrdered(1);
        const QVariant noInteraction = options.value(QStringLiteral("auth.no_user_interaction"), true);
        if (noInteraction.toBool() || !message().isInteractiveAuthorizationAllowed())
            promptsAllowed.storeRelease(0);
        if (!grants) {
            sendErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedDismissed"),
                           QStringLiteral("The authentication dialog was dismissed"));
            return QDBusUnixFileDescriptor();
        }
        return QDBusUnixFileDescriptor(fd);
    }

private:
    int fd;
    bool grants;
};

// The block object of a udisks2 that cannot open devices for backup yet.
class OlderUdisksBlock : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Block")
public slots:
    void Rescan(const QVariantMap &) {}
};

FakeUdisks::FakeUdisks(Mode mode, const QString &devicePath)
{
    static QAtomicInt connections;
    connectionName = QStringLiteral("fake-udisks-%1").arg(connections.fetchAndAddRelaxed(1));
    running = startBus() && startService(mode, devicePath);
}

FakeUdisks::~FakeUdisks()
{
    if (!busAddress.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName);
    serviceThread.quit();
    serviceThread.wait();
    delete manager;
    delete block;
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
    daemon->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configPath,
                                                  QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                                  QStringLiteral("--print-address")});
    // The address comes once the daemon listens.
    QByteArray printed;
    while (!printed.contains('\n') && daemon->waitForReadyRead(30000))
        printed += daemon->readAllStandardOutput();
    if (!printed.contains('\n')) {
        reason = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon->readAllStandardError());
        return false;
    }
    // Connecting to a unix socket needs write access to it.
    QFile::setPermissions(socket, everyoneMayWrite);
    busAddress = QString::fromUtf8(printed.left(printed.indexOf('\n')).trimmed());
    return true;
}

bool FakeUdisks::startService(Mode mode, const QString &devicePath)
{
    if (mode == NoService)
        return true;
    const int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = QStringLiteral("cannot open the image for the service");
        return false;
    }
    manager = new FakeUdisksManager(devicePath);
    if (mode == NoMethod) {
        ::close(fd);
        block = new OlderUdisksBlock;
    } else {
        block = new FakeUdisksBlock(fd, mode == Grant);
    }
    serviceThread.start();
    manager->moveToThread(&serviceThread);
    block->moveToThread(&serviceThread);

    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, connectionName);
    if (!bus.isConnected()) {
        reason = QStringLiteral("cannot connect to the bus: ") + bus.lastError().message();
        return false;
    }
    if (!bus.registerObject(QLatin1String(managerPath), manager, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(QLatin1String(blockPath), block, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QLatin1String(service))) {
        reason = QStringLiteral("cannot register the service: ") + bus.lastError().message();
        return false;
    }
    return true;
}

int FakeUdisks::openRequests() const
{
    auto *granting = qobject_cast<FakeUdisksBlock *>(block);
    return granting ? granting->requests.loadAcquire() : 0;
}

bool FakeUdisks::promptsAllowed() const
{
    auto *granting = qobject_cast<FakeUdisksBlock *>(block);
    return granting && granting->promptsAllowed.loadAcquire() == 1;
}

#include "fakeudisks.moc"

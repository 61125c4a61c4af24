#include "udisksvolumeopener.h"

#include "scanstop.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QVariantMap>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
const char service[] = "org.freedesktop.UDisks2";
const char managerPath[] = "/org/freedesktop/UDisks2/Manager";
const char managerInterface[] = "org.freedesktop.UDisks2.Manager";
const char blockInterface[] = "org.freedesktop.UDisks2.Block";
const char blockDevicesPath[] = "/org/freedesktop/UDisks2/block_devices/";
const int resolveTimeoutMs = 30000;
// libdbus's "never": the desktop's agent and udisks2 decide how long the
// prompt may wait for the user, not the program.
const int answerTimeoutMs = INT_MAX;
// How often a waiting request looks at the scan's stop flag.
const unsigned long stopPollMs = 20;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

QString reasonFor(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    if (isOneOf(name, {"org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
                       "org.freedesktop.DBus.Error.NoServer", "org.freedesktop.DBus.Error.Disconnected",
                       "org.freedesktop.DBus.Error.Spawn.ServiceNotFound"})
        || name.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn.")))
        return QLatin1String(VolumeOpener::noServiceText);
    // udisks2 passes polkit's answer on as its own error; polkit's own
    // errors come where another service asks polkit directly.
    const QString message = reply.errorMessage();
    if (isOneOf(name, {"org.freedesktop.UDisks2.Error.NotAuthorizedDismissed",
                       "org.freedesktop.PolicyKit1.Error.Cancelled"})
        || message.contains(QLatin1String("org.freedesktop.PolicyKit1.Error.Cancelled")))
        return QLatin1String(VolumeOpener::dismissedText);
    // No authentication agent runs: nobody was asked.
    if (isOneOf(name, {"org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain",
                       "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"})
        || message.contains(QLatin1String("No authentication agent"), Qt::CaseInsensitive))
        return QLatin1String(VolumeOpener::noPromptText);
    // The policy says no, or the password given was wrong: polkit tells
    // udisks2 the same for both.
    if (name.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized"))
        || isOneOf(name, {"org.freedesktop.PolicyKit1.Error.NotAuthorized", "org.freedesktop.DBus.Error.AccessDenied",
                          "org.freedesktop.DBus.Error.AuthFailed"}))
        return QLatin1String(VolumeOpener::refusedText);
    const QString detail = message.isEmpty() ? name : message;
    // udisks2 runs in the C locale; a mounted volume refuses an exclusive open.
    if (name == QLatin1String("org.freedesktop.UDisks2.Error.DeviceBusy")
        || detail.contains(QLatin1String("Device or resource busy")))
        return QStringLiteral("%1: %2").arg(QLatin1String(VolumeOpener::busyText), detail);
    return QStringLiteral("%1: %2").arg(QLatin1String(VolumeOpener::serviceFailedText), detail);
}

// udisks2 names a block device's object after its kernel name, every byte
// but letters and digits written as _xx.
QString objectPathFor(const QString &devicePath)
{
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    const QByteArray name = QFile::encodeName(QFileInfo(target.isEmpty() ? devicePath : target).fileName());
    QString path = QLatin1String(blockDevicesPath);
    for (const char byte : name) {
        const unsigned char value = static_cast<unsigned char>(byte);
        if ((value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') || (value >= '0' && value <= '9'))
            path += QLatin1Char(byte);
        else
            path += QStringLiteral("_%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return path;
}

// Read at every request: the bus library keeps the first address it saw for
// the whole process.
QString systemBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return address.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket") : address;
}

// A private connection per request, so that nothing of it stays open
// between scans and no other thread's use of the bus is involved.
class PrivateBus
{
public:
    PrivateBus()
        : name(QStringLiteral("vyr-udisks-%1").arg(counter.fetchAndAddRelaxed(1)))
        , bus(QDBusConnection::connectToBus(systemBusAddress(), name))
    {
    }
    ~PrivateBus() { QDBusConnection::disconnectFromBus(name); }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    QDBusConnection &connection() { return bus; }

private:
    static QAtomicInt counter;
    QString name;
    QDBusConnection bus;
};

QAtomicInt PrivateBus::counter;

// Sends request and waits for its answer, which the bus library's own thread
// takes in; false when the scan was stopped first. D-Bus has no cancel: the
// abandoned call is only let go here, and the caller's private connection,
// closed when its PrivateBus goes, drops an answer that comes later,
// descriptor and all, unused.
bool callUnlessStopped(QDBusConnection &bus, const QDBusMessage &request, int timeoutMs, QDBusMessage *reply)
{
    QDBusPendingCall pending = bus.asyncCall(request, timeoutMs);
    while (!pending.isFinished()) {
        if (currentScanStopped())
            return false;
        QThread::msleep(stopPollMs);
    }
    *reply = pending.reply();
    return true;
}

const char stoppedText[] = "the scan was stopped";

// The block object of the node: asked of the manager, or, with a udisks2
// older than that call, derived from the kernel name.
bool resolveBlockObject(QDBusConnection &bus, const QString &devicePath, QString *objectPath, QString *why)
{
    QDBusMessage resolve = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(managerPath),
                                                          QLatin1String(managerInterface),
                                                          QStringLiteral("ResolveDevice"));
    QVariantMap device;
    device.insert(QStringLiteral("path"), devicePath);
    resolve << device << QVariantMap();
    QDBusMessage reply;
    if (!callUnlessStopped(bus, resolve, resolveTimeoutMs, &reply)) {
        *why = QLatin1String(stoppedText);
        return false;
    }
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            *why = reasonFor(reply);
            return false;
        }
        *objectPath = objectPathFor(devicePath);
        return true;
    }
    const QList<QDBusObjectPath> objects =
        reply.arguments().isEmpty() ? QList<QDBusObjectPath>()
                                    : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().constFirst());
    if (objects.isEmpty()) {
        *why = QStringLiteral("%1: it does not know %2").arg(QLatin1String(VolumeOpener::serviceFailedText), devicePath);
        return false;
    }
    *objectPath = objects.constFirst().path();
    return true;
}

QString deviceNumber(dev_t number)
{
    return QStringLiteral("%1:%2").arg(major(number)).arg(minor(number));
}

// A read-only descriptor of the block object: OpenDevice in mode "r", which
// works on a mounted volume; OpenForBackup (an exclusive open) only from a
// udisks2 older than 2.7.3, which does not know OpenDevice. Both let the
// desktop show its prompt.
bool requestDescriptor(QDBusConnection &bus, const QString &objectPath, QDBusMessage *reply, QString *why)
{
    QVariantMap options;
    options.insert(QStringLiteral("auth.no_user_interaction"), false);
    for (const char *method : {"OpenDevice", "OpenForBackup"}) {
        QDBusMessage request = QDBusMessage::createMethodCall(QLatin1String(service), objectPath,
                                                              QLatin1String(blockInterface), QLatin1String(method));
        if (std::strcmp(method, "OpenDevice") == 0)
            request << QStringLiteral("r");
        request << options;
        request.setInteractiveAuthorizationAllowed(true);
        if (!callUnlessStopped(bus, request, answerTimeoutMs, reply)) {
            *why = QLatin1String(stoppedText);
            return false;
        }
        if (reply->type() != QDBusMessage::ErrorMessage)
            return true;
        if (reply->errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            break;
    }
    *why = reasonFor(*reply);
    return false;
}
} // namespace

VolumeOpener::Result UdisksVolumeOpener::open(const QString &devicePath)
{
    Result result;
    const QByteArray node = QFile::encodeName(devicePath);
    const int fd = ::open(node.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        result.descriptor = Descriptor(fd);
        return result;
    }
    const int error = errno;
    result.error = QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(openFailedText), devicePath, systemText(error));
    if (error != EACCES && error != EPERM)
        return result;
    QString why;
    result.descriptor = openThroughUdisks(devicePath, &why);
    if (result.descriptor.isValid())
        result.error.clear();
    else
        result.error += QStringLiteral("; ") + why;
    return result;
}

VolumeOpener::Descriptor UdisksVolumeOpener::openThroughUdisks(const QString &devicePath, QString *why)
{
    PrivateBus privateBus;
    QDBusConnection &bus = privateBus.connection();
    if (!bus.isConnected()) {
        *why = QLatin1String(noServiceText);
        return Descriptor();
    }
    if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) {
        *why = QStringLiteral("%1: the system bus passes no descriptors").arg(QLatin1String(serviceFailedText));
        return Descriptor();
    }
    QString objectPath;
    if (!resolveBlockObject(bus, devicePath, &objectPath, why))
        return Descriptor();

    QDBusMessage reply;
    if (!requestDescriptor(bus, objectPath, &reply, why))
        return Descriptor();
    const QDBusUnixFileDescriptor handed = reply.arguments().isEmpty()
                                               ? QDBusUnixFileDescriptor()
                                               : qdbus_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    if (!handed.isValid()) {
        *why = QStringLiteral("%1: it gave no descriptor").arg(QLatin1String(serviceFailedText));
        return Descriptor();
    }
    // Our own copy; the message's is closed with it.
    Descriptor descriptor(::fcntl(handed.fileDescriptor(), F_DUPFD_CLOEXEC, 0));
    if (!descriptor.isValid()) {
        *why = QStringLiteral("%1: %2").arg(QLatin1String(serviceFailedText), systemText(errno));
        return Descriptor();
    }
    // The program never writes to a drive, whatever it is handed.
    const int flags = ::fcntl(descriptor.fd(), F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) != O_RDONLY) {
        *why = QStringLiteral("%1: the descriptor is not read-only").arg(QLatin1String(serviceFailedText));
        return Descriptor();
    }
    // Nor reads anything but the drive it was asked for.
    const QString mismatch = descriptorMismatch(descriptor.fd(), devicePath);
    if (!mismatch.isEmpty()) {
        *why = QStringLiteral("%1: %2").arg(QLatin1String(wrongDeviceText), mismatch);
        return Descriptor();
    }
    return descriptor;
}

QString UdisksVolumeOpener::descriptorMismatch(int fd, const QString &devicePath)
{
    struct stat node;
    if (::stat(QFile::encodeName(devicePath).constData(), &node) != 0)
        return QStringLiteral("%1: %2").arg(devicePath, systemText(errno));
    struct stat handed;
    if (::fstat(fd, &handed) != 0)
        return systemText(errno);
    if (S_ISBLK(node.st_mode)) {
        if (!S_ISBLK(handed.st_mode))
            return QStringLiteral("it is not a block device");
        if (handed.st_rdev != node.st_rdev)
            return QStringLiteral("it is device %1, %2 is %3")
                .arg(deviceNumber(handed.st_rdev), devicePath, deviceNumber(node.st_rdev));
        return QString();
    }
    // An image file stands for the drive: the same file.
    if (handed.st_dev != node.st_dev || handed.st_ino != node.st_ino)
        return QStringLiteral("it is another file than %1").arg(devicePath);
    return QString();
}

std::unique_ptr<VolumeOpener> VolumeOpener::createSystemOpener()
{
    return std::make_unique<UdisksVolumeOpener>();
}

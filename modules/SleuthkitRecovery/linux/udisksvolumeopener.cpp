#include "udisksvolumeopener.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <cerrno>
#include <cstring>

#include <fcntl.h>

namespace {
const char service[] = "org.freedesktop.UDisks2";
const char managerPath[] = "/org/freedesktop/UDisks2/Manager";
const char managerInterface[] = "org.freedesktop.UDisks2.Manager";
const char blockInterface[] = "org.freedesktop.UDisks2.Block";
const char blockDevicesPath[] = "/org/freedesktop/UDisks2/block_devices/";
const int resolveTimeoutMs = 30000;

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
    if (name.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized"))
        || isOneOf(name, {"org.freedesktop.DBus.Error.AccessDenied", "org.freedesktop.DBus.Error.AuthFailed",
                          "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"}))
        return QLatin1String(VolumeOpener::refusedText);
    const QString detail = reply.errorMessage().isEmpty() ? name : reply.errorMessage();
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
    const QDBusMessage reply = bus.call(resolve, QDBus::Block, resolveTimeoutMs);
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

    QDBusMessage request = QDBusMessage::createMethodCall(QLatin1String(service), objectPath,
                                                          QLatin1String(blockInterface),
                                                          QStringLiteral("OpenForBackup"));
    QVariantMap options;
    options.insert(QStringLiteral("auth.no_user_interaction"), false);
    request << options;
    request.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage reply = bus.call(request, QDBus::Block, answerTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        *why = reasonFor(reply);
        return Descriptor();
    }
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
    return descriptor;
}

std::unique_ptr<VolumeOpener> VolumeOpener::createSystemOpener()
{
    return std::make_unique<UdisksVolumeOpener>();
}

#include "udisksvolumeopener.h"

#include "fakeudisks.h"
#include "filemodel.h"
#include "recoverymodel.h"
#include "recoverysandbox.h"
#include "testimage.h"
#include "tskautothread.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {
const char serial[] = "UDISKS0001";
// Set by the run that prepared a case for the run as a user without rights.
const char deviceVariable[] = "VYR_TEST_LOCKED_DEVICE";
const char expectedVariable[] = "VYR_TEST_EXPECTED_FILES";
const char busVariable[] = "DBUS_SYSTEM_BUS_ADDRESS";

const QFileDevice::Permissions everyoneMayRead = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther;

// The descriptors of this process that lead to path.
int descriptorsOf(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QFileInfoList links = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo &link : links) {
        if (link.symLinkTarget() == target)
            ++count;
    }
    return count;
}

// What the process's descriptors point at, sorted.
QStringList openDescriptors()
{
    QStringList targets;
    const QFileInfoList links = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo &link : links)
        targets << link.symLinkTarget();
    targets.sort();
    return targets;
}

// Folder path, name and content digest of every file a scan of the model reported.
struct Outcome
{
    QStringList files;
    QStringList errors;
};

Outcome scanThroughModel(const QString &devicePath)
{
    RecoverySandbox sandbox;
    sandbox.addStick(QStringLiteral("/media/user/LOCKED/"), devicePath, QLatin1String(serial));
    Outcome outcome;
    RecoveryModel model;
    QObject::connect(&model, &RecoveryModel::newFileRecover, &model, [&outcome](FileModel file) {
        // Base path, "/", the run's 38-character uuid, "/", then the drive's own path.
        const QString onDrive = file.displayPath.mid(RecoveryModel::basePath().size() + 40);
        outcome.files << onDrive + QLatin1Char(' ') + QString::fromLatin1(TestImage::sha256(TestImage::readContainer(file.storedPath)).toHex());
    });
    QObject::connect(&model, &RecoveryModel::scanError, &model,
                     [&outcome](QString message) { outcome.errors << message; });
    QSignalSpy finished(&model, &RecoveryModel::workerTaskFinished);
    model.onStartRecovery(QLatin1String(serial), QStringList(), false);
    // The records follow the end of the scan from the model's workers.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1 && model.isIdle() && model.pendingFiles() == 0, 120000); }();
    [&] { QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000); }();
    outcome.files.sort();
    return outcome;
}
} // namespace

class UdisksVolumeOpenerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensReadableNodeItself();
    void missingNodeIsNotAsked();
    void deniedNodeGoesToUdisks_data();
    void deniedNodeGoesToUdisks();

private:
    // The part that runs as the user who may not open the image.
    // heldByService: the descriptors of the image that the stand-in for
    // udisks2 holds in this process.
    void scanLockedImage(const QString &expectedError, int heldByService);

    QTemporaryDir work;
    QString imagePath;
};

void UdisksVolumeOpenerTest::initTestCase()
{
    qRegisterMetaType<FileModel>();
    QVERIFY(work.isValid());
    imagePath = work.filePath(QStringLiteral("drive.img"));
    if (qEnvironmentVariableIsSet(deviceVariable))
        return; // the image was made by the run that prepared this one
    const QString tree = work.filePath(QStringLiteral("tree"));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/DCIM/photo.jpg"), TestImage::makeJpeg(64, 48)));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/notes.txt"), TestImage::randomBytes(5000, 3)));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/Videos/a/clip.mov"), TestImage::randomBytes(70000, 4)));
    QString error;
    QVERIFY2(TestImage::makeFat(imagePath, 16, 16, tree, {}, &error), qPrintable(error));
}

void UdisksVolumeOpenerTest::opensReadableNodeItself()
{
    if (qEnvironmentVariableIsSet(deviceVariable))
        QSKIP("prepared for another case");
    // No bus at all: a node that opens is never a question for udisks2.
    qputenv(busVariable, "unix:path=" + QFile::encodeName(work.filePath(QStringLiteral("no-bus"))));
    UdisksVolumeOpener opener;
    VolumeOpener::Result opened = opener.open(imagePath);
    QVERIFY2(opened.descriptor.isValid(), qPrintable(opened.error));
    QVERIFY(opened.error.isEmpty());
    QCOMPARE(::fcntl(opened.descriptor.fd(), F_GETFL) & O_ACCMODE, O_RDONLY);
    QCOMPARE(descriptorsOf(imagePath), 1);
    opened = VolumeOpener::Result();
    QCOMPARE(descriptorsOf(imagePath), 0);
    qunsetenv(busVariable);
}

void UdisksVolumeOpenerTest::missingNodeIsNotAsked()
{
    if (qEnvironmentVariableIsSet(deviceVariable))
        QSKIP("prepared for another case");
    FakeUdisks fake(FakeUdisks::Grant, imagePath);
    QVERIFY2(fake.isRunning(), qPrintable(fake.error()));
    qputenv(busVariable, fake.address().toUtf8());
    const QString missing = work.filePath(QStringLiteral("no-such-device"));
    const VolumeOpener::Result opened = UdisksVolumeOpener().open(missing);
    qunsetenv(busVariable);
    QVERIFY(!opened.descriptor.isValid());
    QCOMPARE(opened.error, QStringLiteral("could not open the drive \"%1\": No such file or directory").arg(missing));
    QCOMPARE(fake.openRequests(), 0);
}

void UdisksVolumeOpenerTest::deniedNodeGoesToUdisks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("busRuns");
    QTest::addColumn<QString>("expectedError"); // empty: the scan finds the files
    QTest::newRow("granted") << int(FakeUdisks::Grant) << true << QString();
    QTest::newRow("refused") << int(FakeUdisks::Refuse) << true
                             << QStringLiteral("Permission denied; authorisation was refused");
    QTest::newRow("service absent") << int(FakeUdisks::NoService) << true
                                    << QStringLiteral("Permission denied; no udisks2 service");
    QTest::newRow("no system bus") << int(FakeUdisks::NoService) << false
                                   << QStringLiteral("Permission denied; no udisks2 service");
    QTest::newRow("method missing") << int(FakeUdisks::NoMethod) << true
                                    << QStringLiteral("Permission denied; udisks2 could not open the drive: "
                                                      "No such method 'OpenForBackup'");
}

void UdisksVolumeOpenerTest::deniedNodeGoesToUdisks()
{
    QFETCH(int, mode);
    QFETCH(bool, busRuns);
    QFETCH(QString, expectedError);
    if (qEnvironmentVariableIsSet(deviceVariable)) {
        scanLockedImage(expectedError, 0);
        return;
    }

    // What a direct open of the same image finds.
    const Outcome direct = scanThroughModel(imagePath);
    QVERIFY2(direct.errors.isEmpty(), qPrintable(direct.errors.join(QLatin1Char('\n'))));
    QCOMPARE(direct.files.size(), 3);
    QTemporaryDir shared;
    QVERIFY(shared.isValid() && QFile::setPermissions(shared.path(), everyoneMayRead));
    const QString expectedPath = shared.filePath(QStringLiteral("expected"));
    QVERIFY(TestImage::writeFile(expectedPath, direct.files.join(QLatin1Char('\n')).toUtf8()));
    QFile::setPermissions(expectedPath, everyoneMayRead);

    std::unique_ptr<FakeUdisks> fake;
    if (busRuns) {
        fake = std::make_unique<FakeUdisks>(FakeUdisks::Mode(mode), imagePath);
        QVERIFY2(fake->isRunning(), qPrintable(fake->error()));
    }
    // The service holds its descriptor; from now on the scanning user may not open the image.
    QVERIFY(QFile::setPermissions(imagePath, UnprivilegedRun::isRoot() ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       : QFileDevice::Permissions()));
    // Whatever the outcome, the next case starts from a readable image and no bus.
    struct Restore
    {
        QString image;
        ~Restore()
        {
            qunsetenv(deviceVariable);
            qunsetenv(expectedVariable);
            qunsetenv(busVariable);
            QFile::setPermissions(image, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    } restore {imagePath};
    qputenv(busVariable, busRuns ? fake->address().toUtf8()
                                 : "unix:path=" + QFile::encodeName(shared.filePath(QStringLiteral("no-bus"))));
    qputenv(deviceVariable, QFile::encodeName(imagePath));
    qputenv(expectedVariable, QFile::encodeName(expectedPath));
    if (UnprivilegedRun::isRoot()) {
        QString output;
        const bool passed = UnprivilegedRun::rerun(QStringLiteral("deniedNodeGoesToUdisks:")
                                                       + QLatin1String(QTest::currentDataTag()),
                                                   &output);
        if (!passed)
            qWarning().noquote() << output; // whole: a failure message is cut short
        QVERIFY2(passed, qPrintable(output.right(800)));
        QVERIFY2(output.contains(QStringLiteral("PASS   : UdisksVolumeOpenerTest::deniedNodeGoesToUdisks(%1)")
                                     .arg(QLatin1String(QTest::currentDataTag()))),
                 qPrintable(output));
    } else {
        scanLockedImage(expectedError, mode == FakeUdisks::Grant || mode == FakeUdisks::Refuse ? 1 : 0);
    }
    if (QTest::currentTestFailed())
        return;

    if (mode == FakeUdisks::Grant || mode == FakeUdisks::Refuse) {
        // Asked once per request, and so that the desktop may show its prompt.
        // The opener's own check and two scans.
        QCOMPARE(fake->openRequests(), expectedError.isEmpty() ? 3 : 2);
        QVERIFY(fake->promptsAllowed());
    }
}

void UdisksVolumeOpenerTest::scanLockedImage(const QString &expectedError, int heldByService)
{
    const QString device = qEnvironmentVariable(deviceVariable);
    errno = 0;
    QVERIFY(::access(QFile::encodeName(device).constData(), R_OK) != 0 && errno == EACCES);

    if (expectedError.isEmpty()) {
        // What udisks2 hands over reads the volume and cannot write to it.
        VolumeOpener::Result opened = UdisksVolumeOpener().open(device);
        QVERIFY2(opened.descriptor.isValid(), qPrintable(opened.error));
        char sector[512];
        QCOMPARE(::pread(opened.descriptor.fd(), sector, sizeof sector, 0), ssize_t(sizeof sector));
        errno = 0;
        QCOMPARE(::pwrite(opened.descriptor.fd(), sector, sizeof sector, 0), ssize_t(-1));
        QCOMPARE(errno, EBADF);
    }

    // Whatever a scan opened is closed once it has ended: the image at
    // once, and the process holds no more descriptors after a second scan
    // than after the first (which starts the engine's threads for good).
    const int heldBefore = heldByService;
    QTRY_COMPARE_WITH_TIMEOUT(descriptorsOf(device), heldBefore, 30000);
    const Outcome outcome = scanThroughModel(device);
    QTRY_COMPARE_WITH_TIMEOUT(descriptorsOf(device), heldBefore, 30000);
    const QStringList openAfterFirst = openDescriptors();
    const Outcome again = scanThroughModel(device);
    QTRY_COMPARE_WITH_TIMEOUT(descriptorsOf(device), heldBefore, 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(openDescriptors() == openAfterFirst,
                              qPrintable(openDescriptors().join(QLatin1Char(' ')) + QStringLiteral(" after the second scan, ")
                                         + openAfterFirst.join(QLatin1Char(' ')) + QStringLiteral(" after the first")),
                              30000);
    QCOMPARE(again.files, outcome.files);
    QCOMPARE(again.errors, outcome.errors);

    if (expectedError.isEmpty()) {
        QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join(QLatin1Char('\n'))));
        QFile expected(qEnvironmentVariable(expectedVariable));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(outcome.files, QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n')));
        return;
    }
    QVERIFY(outcome.files.isEmpty());
    QCOMPARE(outcome.errors.size(), 1);
    const QString prefix = QStringLiteral("could not open the drive \"%1\": ").arg(device);
    QVERIFY2(outcome.errors.first().startsWith(prefix + expectedError), qPrintable(outcome.errors.first()));
}

QTEST_MAIN(UdisksVolumeOpenerTest)
#include "udisksvolumeopenertest.moc"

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
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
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

// Asks udisks2 whatever this process may open, as the opener does for a
// node the user may not read.
class UdisksOnlyOpener : public VolumeOpener
{
public:
    Result open(const QString &devicePath) override
    {
        Result result;
        QString why;
        result.descriptor = UdisksVolumeOpener::openThroughUdisks(devicePath, &why);
        if (!result.descriptor.isValid())
            result.error = QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(openFailedText), devicePath, why);
        return result;
    }
};

// A stand-in whose every answer takes a minute, as a user typing a
// password may; the model's scans ask it through the opener above.
struct SlowPrompt
{
    explicit SlowPrompt(const QString &image) : fake(FakeUdisks::Grant, image)
    {
        fake.setAnswerDelay(60000);
        qputenv(busVariable, fake.address().toUtf8());
        VolumeOpener::setFactory([] { return std::make_unique<UdisksOnlyOpener>(); });
    }
    ~SlowPrompt()
    {
        VolumeOpener::setFactory({});
        qunsetenv(busVariable);
    }
    FakeUdisks fake;
};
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
    void descriptorMustBeTheNodes_data();
    void descriptorMustBeTheNodes();
    void cancelDuringPrompt_data();
    void cancelDuringPrompt();
    void shutdownDuringPromptEndsProgram();

private:
    // The part that runs as the user who may not open the image.
    // heldByService: the descriptors of the image that the stand-in for
    // udisks2 holds in this process.
    void scanLockedImage(const QString &expectedError, int heldByService);

    QTemporaryDir work;
    QString imagePath;
    QString otherImagePath; // another stick's image
};

void UdisksVolumeOpenerTest::initTestCase()
{
    qRegisterMetaType<FileModel>();
    // The user without rights must still find the image, as any user finds /dev/sdb1.
    QVERIFY(work.isValid() && QFile::setPermissions(work.path(), everyoneMayRead));
    imagePath = work.filePath(QStringLiteral("drive.img"));
    if (qEnvironmentVariableIsSet(deviceVariable))
        return; // the image was made by the run that prepared this one
    const QString tree = work.filePath(QStringLiteral("tree"));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/DCIM/photo.jpg"), TestImage::makeJpeg(64, 48)));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/notes.txt"), TestImage::randomBytes(5000, 3)));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/Videos/a/clip.mov"), TestImage::randomBytes(70000, 4)));
    QString error;
    QVERIFY2(TestImage::makeFat(imagePath, 16, 16, tree, {}, &error), qPrintable(error));
    otherImagePath = work.filePath(QStringLiteral("other.img"));
    const QString otherTree = work.filePath(QStringLiteral("other"));
    QVERIFY(TestImage::writeFile(otherTree + QStringLiteral("/secret.txt"), TestImage::randomBytes(3000, 9)));
    QVERIFY2(TestImage::makeFat(otherImagePath, 16, 16, otherTree, {}, &error), qPrintable(error));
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
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<bool>("otherFile"); // the service hands over another image
    QTest::addColumn<QStringList>("asked"); // the open calls of one request
    QTest::addColumn<QString>("expectedError"); // empty: the scan finds the files
    const QStringList openDevice {QStringLiteral("OpenDevice r")};
    const QStringList openForBackup {QStringLiteral("OpenForBackup")};
    QTest::newRow("granted") << int(FakeUdisks::Grant) << true << false << false << openDevice << QString();
    QTest::newRow("granted while mounted") << int(FakeUdisks::Grant) << true << true << false << openDevice
                                           << QString();
    QTest::newRow("older udisks2") << int(FakeUdisks::OldUdisks) << true << false << false << openForBackup
                                   << QString();
    QTest::newRow("older udisks2, mounted")
        << int(FakeUdisks::OldUdisks) << true << true << false << openForBackup
        << QStringLiteral("Permission denied; the drive is in use: Error opening device ");
    QTest::newRow("refused by policy") << int(FakeUdisks::Refuse) << true << false << false << openDevice
                                       << QStringLiteral("Permission denied; authorisation was refused");
    QTest::newRow("prompt dismissed") << int(FakeUdisks::Dismiss) << true << false << false << openDevice
                                      << QStringLiteral("Permission denied; the password prompt was dismissed");
    QTest::newRow("no prompt") << int(FakeUdisks::CannotPrompt) << true << false << false << openDevice
                               << QStringLiteral("Permission denied; no password prompt could be shown");
    QTest::newRow("another file") << int(FakeUdisks::Grant) << true << false << true << openDevice
                                  << QStringLiteral("Permission denied; udisks2 handed over a descriptor that is "
                                                    "not of the drive: it is another file than ");
    QTest::newRow("service absent") << int(FakeUdisks::NoService) << true << false << false << QStringList()
                                    << QStringLiteral("Permission denied; no udisks2 service");
    QTest::newRow("no system bus") << int(FakeUdisks::NoService) << false << false << false << QStringList()
                                   << QStringLiteral("Permission denied; no udisks2 service");
    QTest::newRow("method missing") << int(FakeUdisks::NoMethod) << true << false << false << QStringList()
                                    << QStringLiteral("Permission denied; udisks2 could not open the drive: "
                                                      "No such method 'OpenForBackup'");
}

void UdisksVolumeOpenerTest::deniedNodeGoesToUdisks()
{
    QFETCH(int, mode);
    QFETCH(bool, busRuns);
    QFETCH(bool, mounted);
    QFETCH(bool, otherFile);
    QFETCH(QStringList, asked);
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
        fake->setMounted(mounted);
        if (otherFile)
            QVERIFY(fake->handOver(otherImagePath));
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
        scanLockedImage(expectedError, busRuns && mode != FakeUdisks::NoService && !otherFile ? 1 : 0);
    }
    if (QTest::currentTestFailed() || !fake)
        return;

    // Asked once per request, and so that the desktop may show its prompt:
    // the opener's own check and two scans. Never for writing.
    QStringList expectedRequests;
    for (int request = 0; request < (expectedError.isEmpty() ? 3 : 2); ++request)
        expectedRequests += asked;
    QCOMPARE(fake->requests(), expectedRequests);
    QVERIFY(!fake->writeAsked());
    if (!asked.isEmpty())
        QVERIFY(fake->promptsAllowed());
}

void UdisksVolumeOpenerTest::descriptorMustBeTheNodes_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("handed");
    QTest::addColumn<QString>("mismatch"); // empty: accepted
    QTest::newRow("the image") << imagePath << imagePath << QString();
    QTest::newRow("another image") << imagePath << otherImagePath
                                   << QStringLiteral("it is another file than %1").arg(imagePath);
    // Device nodes exist for anyone to stat; opening them may need root.
    const QString loop0 = QStringLiteral("/dev/loop0");
    const QString loop1 = QStringLiteral("/dev/loop1");
    QTest::newRow("image for a device") << loop0 << imagePath << QStringLiteral("it is not a block device");
    QTest::newRow("the device") << loop0 << loop0 << QString();
    QTest::newRow("another device") << loop0 << loop1 << QStringLiteral("it is device 7:1, /dev/loop0 is 7:0");
}

void UdisksVolumeOpenerTest::descriptorMustBeTheNodes()
{
    if (qEnvironmentVariableIsSet(deviceVariable))
        QSKIP("prepared for another case");
    QFETCH(QString, node);
    QFETCH(QString, handed);
    QFETCH(QString, mismatch);
    if (!QFileInfo::exists(node))
        QSKIP("no loop device nodes here");
    const VolumeOpener::Descriptor descriptor(::open(QFile::encodeName(handed).constData(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.isValid())
        QSKIP("this user may not open the device");
    QCOMPARE(UdisksVolumeOpener::descriptorMismatch(descriptor.fd(), node), mismatch);
}

void UdisksVolumeOpenerTest::cancelDuringPrompt_data()
{
    QTest::addColumn<bool>("scanAgain");
    QTest::newRow("cancel") << false;
    QTest::newRow("new scan while the prompt is open") << true;
}

void UdisksVolumeOpenerTest::cancelDuringPrompt()
{
    if (qEnvironmentVariableIsSet(deviceVariable))
        QSKIP("prepared for another case");
    QFETCH(bool, scanAgain);
    SlowPrompt prompt(imagePath);
    FakeUdisks &fake = prompt.fake;
    QVERIFY2(fake.isRunning(), qPrintable(fake.error()));
    RecoverySandbox sandbox;
    sandbox.addStick(QStringLiteral("/media/user/LOCKED/"), imagePath, QLatin1String(serial));
    RecoveryModel model;
    QStringList files;
    QStringList errors;
    connect(&model, &RecoveryModel::newFileRecover, this,
            [&files](FileModel file) { files << QFileInfo(file.displayPath).fileName(); });
    connect(&model, &RecoveryModel::scanError, this, [&errors](QString message) { errors << message; });

    model.onStartRecovery(QLatin1String(serial), QStringList(), false);
    QTRY_COMPARE_WITH_TIMEOUT(fake.openRequests(), 1, 60000);
    model.stopRecovery();
    QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), 60000);
    // The scan let go of the request: its thread ended before any answer.
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
    QCOMPARE(fake.answers(), 0);

    QSignalSpy finished(&model, &RecoveryModel::workerTaskFinished);
    if (scanAgain) {
        model.onStartRecovery(QLatin1String(serial), QStringList(), false);
        QTRY_COMPARE_WITH_TIMEOUT(fake.openRequests(), 2, 60000);
    }
    // The password is typed now: the withdrawn request's descriptor goes
    // nowhere, the new scan's opens the drive.
    fake.answerNow();
    QTRY_COMPARE_WITH_TIMEOUT(fake.answers(), scanAgain ? 2 : 1, 60000);
    if (scanAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1 && model.isIdle() && model.pendingFiles() == 0, 60000);
        files.sort();
        QCOMPARE(files, QStringList({QStringLiteral("clip.mov"), QStringLiteral("notes.txt"),
                                     QStringLiteral("photo.jpg")}));
    } else {
        QVERIFY(files.isEmpty());
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
    // Only the stand-in's own descriptor of the image is left.
    QTRY_COMPARE_WITH_TIMEOUT(descriptorsOf(imagePath), 1, 60000);
    QVERIFY(!fake.writeAsked());
}

// What closing the window does on Yes: the program ends without waiting
// for the prompt's answer, and the working store goes with the model.
void UdisksVolumeOpenerTest::shutdownDuringPromptEndsProgram()
{
    if (qEnvironmentVariableIsSet(deviceVariable))
        QSKIP("prepared for another case");
    SlowPrompt prompt(imagePath);
    FakeUdisks &fake = prompt.fake;
    QVERIFY2(fake.isRunning(), qPrintable(fake.error()));
    RecoverySandbox sandbox;
    sandbox.addStick(QStringLiteral("/media/user/LOCKED/"), imagePath, QLatin1String(serial));
    QString store;
    {
        RecoveryModel model;
        store = RecoveryModel::basePath();
        model.onStartRecovery(QLatin1String(serial), QStringList(), false);
        QTRY_COMPARE_WITH_TIMEOUT(fake.openRequests(), 1, 60000);
        QVERIFY(QFileInfo(store).isDir());
        // As the window does on Yes.
        QTimer::singleShot(0, &model, [&model] {
            model.stopRecovery();
            model.shutdown(true);
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(model.isIdle());
    }
    // The program's end, the model's destruction included, came before the
    // answer; the store went with the model.
    QCOMPARE(fake.answers(), 0);
    QVERIFY(!QFileInfo::exists(store));
    QCOMPARE(VYRRecover::TskAutoThread::instances(), 0);
    // The answer held by the stand-in goes nowhere; its own descriptor stays.
    fake.answerNow();
    QTRY_COMPARE_WITH_TIMEOUT(descriptorsOf(imagePath), 1, 60000);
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

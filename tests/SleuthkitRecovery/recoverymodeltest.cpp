/*
 * Tests the recovery model against sticks registered in a sandbox, each mapping a mount root and
 * serial to a device path, with FAT images built at start-up. The tests cover real scans, stored
 * copies and their records, renamed clashing names, size and date text, thumbnails and EXIF,
 * device-change messages, errors shown to the screens, cancelling and shutting down mid-scan, and
 * removal of each model's working store. One shared model is deleted and made again where a test
 * needs a fresh one. QtTest runs the slots in declared order, so later tests rely on the model
 * earlier ones leave. Three hold namespaces pause the scan thread, through its step hook or a Qt
 * message handler watching logged lines, and let it go on a semaphore or a later log line.
 */
#include "recoverymodel.h"

#include "clashname.h"
#include "debugcapture.h"
#include "devicechangemessage.h"
#include "devicewatcher.h"
#include "filecheckfixture.h"
#include "launchfolder.h"
#include "orderedpipeline.h"
#include "progresswait.h"
#include "recoverysandbox.h"
#include "slots.h"
#include "smalltmpfs.h"
#include "stdoutcapture.h"
#include "testimage.h"
#include "tskauto.h"
#include "tskautothread.h"
#include "unprivilegedrun.h"
#include "usb.h"
#include "workgate.h"
#include "vyrcryptofile.h"

#include <QBuffer>
#include <QDirIterator>
#include <QProcess>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QTransform>
#include <QUuid>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace {
// Serial of the stick whose device path is the image built in initTestCase; most scans use it, and
// deviceChanges expects it in the drive list under mountRoot.
const char serial[] = "4C530001230101114234";
// Serial of a stick whose device path names a file that is never created, so opening the drive
// fails with the system's "no such file" text.
const char missingSerial[] = "MISSING0001";
// Serial of a stick backed by a copy of the image whose permissions leave it unreadable to a user
// without root rights.
const char lockedSerial[] = "LOCKED0001";
// Serial of the stick backed by cutImage, which scanErrorsReachTheScreens copies fresh and empties
// mid-scan.
const char cutSerial[] = "CUT0001";
const char manySerial[] = "MANY0001"; // its image is built by the test that scans it
// Mount root registered for serial; deviceChanges checks that the drive list maps serial to
// exactly this string.
const char mountRoot[] = "/media/user/TESTDISK/";
// Format of the dateText field of each record; tests parse it back or build it from the reported
// epoch time.
const char dateFormat[] = "dd/MM/yyyy hh:mm:ss";

// Holds a scan thread at its end, so that a test can act while the scan is
// still there. Only the first thread that comes by is held.
namespace ScanHold {
// Off lets every scan pass; UntilStopped holds until the scan's stop flag is set; UntilReleased
// holds until the test releases the semaphore.
enum Mode { Off, UntilStopped, UntilReleased };
std::atomic<int> mode {Off};
std::atomic<int> arrivals {0};
QSemaphore release;
QSemaphore arrived;

// Installed as the scan thread's step hook in initTestCase, so it runs on the scan thread at each
// step and must return quickly when not armed.
void hook(VYRRecover::TskAutoThread::Step step)
{
    // The post-increment makes the hold one-shot: the first thread sees 0 and stays, and every
    // later thread, including a second scan started while the first is held, sees 1 or more and
    // passes.
    if (step != VYRRecover::TskAutoThread::Step::BeforeFinished || mode == Off || arrivals++ != 0)
        return;
    // Tells the test the scan has reached its end step, so the test can stop or restart while the
    // scan thread object still exists.
    arrived.release();
    // With UntilStopped the wait is at most 3000 polls of 20 ms each, about 60 s; each tryAcquire
    // doubles as a sleep, and a release from the test also ends one poll early.
    if (mode == UntilStopped) {
        // Polls the scan's own stop flag; bounded so that a failing test ends.
        for (int i = 0; i < 3000 && !currentScanStopped(); ++i)
            release.tryAcquire(1, 20);
    } else {
        // Held up to 60 s, until the test calls release.release(); if the test fails first, the
        // timeout lets the scan thread end.
        release.tryAcquire(1, 60000);
    }
}

// Must run before the scan starts: it drains permits left by an earlier test so that a stale
// permit can neither report an arrival nor release the hold at once.
void arm(Mode m)
{
    release.acquire(release.available());
    arrived.acquire(arrived.available());
    arrivals = 0;
    mode = m;
}
} // namespace ScanHold

// Holds the first scan thread that writes a "Recover file" debug line, mid-
// walk, until the shutdown step of the controller begins.
namespace WalkHold {
// Set by arm and cleared by the first matching line, so only one scan thread is ever held or cut
// per arming.
std::atomic<bool> armed {false};
// Cut to nothing at that line instead of holding, when set.
QString cutAtFirstFile;
// Set on the scan thread when it starts waiting; read by the test thread, hence atomic.
std::atomic<bool> holding {false};
// Set once the held scan thread leaves its wait; destructionWaitsForStoppedScan uses it to tell
// whether deleting the model waited for the scan.
std::atomic<bool> resumed {false};
QSemaphore arrived;
QSemaphore release;
QtMessageHandler previous = nullptr;

// Runs on whichever thread logs. The scan thread logs the "Recover file" line and blocks inside
// this handler, and the controller's thread logs the stop line that releases it.
void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The release comes from the controller logging the start of its shutdown step, not from the
    // test, so the hold ends only once the model's shutdown has begun.
    if (text.contains(QLatin1String("VYRRecover::Slots::stopAllProcessing STARTED")))
        release.release();
    // The exchange lets exactly one caller win even if several threads log the line at once; the
    // plain read before it keeps unarmed runs cheap.
    if (armed && text.startsWith(QLatin1String("Recover file with name")) && armed.exchange(false)) {
        // In cut mode the drive's backing file is emptied under the running scan and the thread
        // goes on at once, so the scan next meets a drive that gives no data.
        if (!cutAtFirstFile.isEmpty()) {
            QFile::resize(cutAtFirstFile, 0);
            return;
        }
        // Holding happens before the arrival is signalled, so a test that has acquired arrived
        // always sees holding as true.
        holding = true;
        arrived.release();
        // Bounded, so that a failing test ends.
        release.tryAcquire(1, 120000);
        resumed = true;
    }
    // Debug lines stop here, which keeps the scan's per-file output quiet, and warnings and worse
    // go on to the handler that was in place before arm.
    if (type != QtDebugMsg)
        previous(type, context, text);
}

// Both semaphores are drained first so that a release logged by an earlier shutdown cannot end the
// next hold at once.
void arm()
{
    arrived.acquire(arrived.available());
    release.acquire(release.available());
    holding = false;
    resumed = false;
    armed = true;
    // Keeps the handler installed before, for forwarding and for disarm to put back; arming twice
    // without disarm would forward to this handler itself.
    previous = qInstallMessageHandler(&handle);
}

void disarm()
{
    armed = false;
    qInstallMessageHandler(previous);
}
} // namespace WalkHold

// Holds the scan thread at its n-th "Recover file" line until the
// controller's stop step has run, so that a Cancel lands mid-walk with
// files reported before it and files stored after it.
namespace CancelHold {
// Zero means not armed; otherwise the 1-based count of the "Recover file" line at which the scan
// thread is held.
std::atomic<int> stopAt {0};
std::atomic<int> seen {0};
std::atomic<bool> holding {false};
QSemaphore release;
QtMessageHandler previous = nullptr;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Unlike WalkHold, the hold ends when the controller logs the end of its stop step. The scan
    // therefore goes on walking after the cancel has run, and its later files are stored after the
    // stop.
    if (text.contains(QLatin1String("VYRRecover::Slots::onStopProcessing FINISHED")))
        release.release();
    // The count of seen lines is taken only while armed, so the 40th line after arm(40) is the one
    // that blocks; lines past it pass through.
    if (stopAt > 0 && text.startsWith(QLatin1String("Recover file with name")) && ++seen == stopAt) {
        holding = true;
        release.tryAcquire(1, 120000); // bounded, so that a failing test ends
    }
    // As in WalkHold, only non-debug lines reach the earlier handler.
    if (type != QtDebugMsg)
        previous(type, context, text);
}

// Resets the count and drains stale permits before setting stopAt, so a line logged during arming
// is not counted against an old target.
void arm(int at)
{
    release.acquire(release.available());
    seen = 0;
    holding = false;
    stopAt = at;
    previous = qInstallMessageHandler(&handle);
}

void disarm()
{
    stopAt = 0;
    qInstallMessageHandler(previous);
}
} // namespace CancelHold

// The pool made slow on purpose: records are still on it when the scan ends.
void slowWork()
{
    // Installed as the ordered pipeline's work hook, 3 ms per record; with 200 records this adds
    // about 600 ms of pool work, enough that records are still queued when the scan's end arrives.
    QThread::msleep(3);
}

// One file written into the drive's tree: folder is relative with a trailing slash, or empty for
// the root, and content is what the stored copy must hold.
struct Expected
{
    QString folder;
    QString name;
    QByteArray content;
};
} // namespace

// Test slots run in the order declared here; several tests delete and recreate the shared model,
// and later ones count on the state earlier ones leave.
class RecoveryModelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void formatSize_data();
    void formatSize();
    void displayPaths_data();
    void displayPaths();
    void photoRecordMatchesSeparateSteps_data();
    void photoRecordMatchesSeparateSteps();
    void recordsInOrderOfReports();
    void burstFromTheScanThreadListedInOrder();
    void nothingOfAnOldScanAfterClear_data();
    void nothingOfAnOldScanAfterClear();
    void cancelKeepsEveryReportedFile();
    void cancelEndsAtOnceFilesListedBehind();
    void shutdownReturnsWhileWorkersRun();
    void olderModelLeavesTheNewerAlone();
    void deviceChanges_data();
    void deviceChanges();
    void monitorMessagesReachTheFilter();
    void endToEnd();
    void secondStartWhileBusyIsDropped();
    void startStopStart();
    void unopenableDrive_data();
    void unopenableDrive();
    void scanErrorsReachTheScreens_data();
    void scanErrorsReachTheScreens();
    void shutdownQuitsOnSecondFinish();
    void destructionWaitsForStoppedScan();
    void destructionRemovesWorkingStore();
    void startupRemovesOnlyItsOwnStaleFolders();
    void modelsInTurnEachScan();
    void emptyDocumentsGoesUnderTmp();

private:
    // Waits until the model has finished at least count scans and is idle, then until every scan
    // thread object is gone, then until no found file waits for its record.
    void waitIdle(QSignalSpy &finishedSpy, int count);
    // Reports one stored copy to the model and waits for its record; returns a default FileModel,
    // with an empty storedPath, if writing fails or the records run out without it.
    FileModel closeOne(const QString &pathname, const QString &filename, const QByteArray &content = "x");
    // Returns the JPEG after exiftool has written the given tags into it, or an empty array if
    // either step fails.
    QByteArray withExif(const QByteArray &jpeg, const QStringList &tags);

    // Sandbox holding the images, the registered sticks and the documents folder the model's store
    // goes under; torn down in cleanupTestCase.
    RecoverySandbox work;
    // The shared model under test; set to nullptr while a test holds none, and replaced by several
    // tests.
    RecoveryModel *model = nullptr;
    QString imagePath;
    // Path of the image behind cutSerial; it does not exist until scanErrorsReachTheScreens copies
    // the main image there.
    QString cutImage;
    // The five files of the main image, in the order they were written; endToEnd checks a record
    // for each, and other tests use its size as the file count of one scan.
    QList<Expected> expected;
    // Taken just before the image is built; the dates of recovered files must lie within 600 s of
    // it.
    QDateTime imageBuilt;
};

void RecoveryModelTest::initTestCase()
{
    // Registered so QSignalSpy can store these types and queued signals can carry them between the
    // controller's thread and the model.
    qRegisterMetaType<FileModel>();
    qRegisterMetaType<QHash<QString, QString>>();
    qRegisterMetaType<VYRRecover::SharedOptions>();
    QVERIFY(work.isValid());
    // A drive the user may not read goes to udisks2 on the system bus: here none.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(work.filePath(QStringLiteral("no-bus"))));

    // The drive: photos, a damaged photo, a document and a video.
    const QString tree = work.filePath(QStringLiteral("tree"));
    // One large photo that exiftool later turns and tags, and one small photo whose first 300
    // bytes also stand as the damaged file.
    const QByteArray big = TestImage::makeJpeg(4000, 3000, 80);
    const QByteArray small = TestImage::makeJpeg(50, 40);
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(100 - 9, 'p');
    // A short header followed by 3000 pseudo-random bytes from seed 7, so the video has fixed
    // content across runs.
    QByteArray mov = QByteArray("\0\0\0\x14" "ftypqt  ", 12) + TestImage::randomBytes(3000, 7);
    expected = {{QStringLiteral("DCIM/"), QStringLiteral("turned.jpg"), big},
                {QStringLiteral("DCIM/"), QStringLiteral("small.jpg"), small},
                {QStringLiteral("DCIM/"), QStringLiteral("cut.JPG"), small.left(300)},
                {QString(), QStringLiteral("paper.pdf"), pdf},
                {QStringLiteral("Videos/"), QStringLiteral("clip.mov"), mov}};
    // Each file goes to tree/folder/name; the root-level document has an empty folder, so its path
    // is tree/paper.pdf.
    for (const Expected &e : qAsConst(expected))
        QVERIFY(TestImage::writeFile(tree + QLatin1Char('/') + e.folder + e.name, e.content));
    const QString turned = tree + QStringLiteral("/DCIM/turned.jpg");
    QString out;
    QVERIFY2(TestImage::run(QStringLiteral("exiftool"),
                            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                             QStringLiteral("-Orientation=6"), QStringLiteral("-Make=TestMaker"),
                             QStringLiteral("-Model=TestCam"), QStringLiteral("-ModifyDate=2021:05:06 07:08:09"),
                             QStringLiteral("-ExifImageWidth=4000"), QStringLiteral("-ExifImageHeight=3000"),
                             QStringLiteral("-GPSLatitude=48.8566"), QStringLiteral("-GPSLatitudeRef=N"),
                             QStringLiteral("-GPSLongitude=2.3522"), QStringLiteral("-GPSLongitudeRef=E"), turned},
                            &out),
             qPrintable(out));
    // exiftool rewrote turned.jpg in place, so its expected content is read back; otherwise the
    // stored copy would be compared with the untagged bytes.
    QFile turnedFile(turned);
    QVERIFY(turnedFile.open(QIODevice::ReadOnly));
    expected[0].content = turnedFile.readAll();

    imagePath = work.filePath(QStringLiteral("drive.img"));
    imageBuilt = QDateTime::currentDateTime();
    QString error;
    // The tree becomes a FAT image at imagePath, which the stick with serial reads as its device.
    QVERIFY2(TestImage::makeFat(imagePath, 16, 32, tree, {}, &error), qPrintable(error));

    cutImage = work.filePath(QStringLiteral("cut.img"));

    // One locked device node, for the case of a drive the user may not read.
    const QString locked = work.filePath(QStringLiteral("locked.img"));
    // Write-only for the owner and nothing for others, so a non-root open for reading is refused.
    QVERIFY(QFile::copy(imagePath, locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));

    // Each stick ties a mount root to a device path and a serial; the model looks drives up by
    // serial.
    work.addStick(QLatin1String(mountRoot), imagePath, QLatin1String(serial));
    work.addStick(QStringLiteral("/media/user/GONE/"), work.filePath(QStringLiteral("no-such-device")),
                  QLatin1String(missingSerial));
    work.addStick(QStringLiteral("/media/user/LOCKED/"), locked, QLatin1String(lockedSerial));
    work.addStick(QStringLiteral("/media/user/CUT/"), cutImage, QLatin1String(cutSerial));
    work.addStick(QStringLiteral("/media/user/MANY/"), work.filePath(QStringLiteral("many.img")),
                  QLatin1String(manySerial));

    // Installed before the model is made so every scan thread meets ScanHold; it stays harmless
    // while the mode is Off.
    VYRRecover::TskAutoThread::setStepHook(&ScanHold::hook);
    model = new RecoveryModel;
}

void RecoveryModelTest::cleanupTestCase()
{
    // The model is deleted before the step hook and sandbox go, since its destructor may still
    // wait on scan threads that call the hook.
    delete model;
    model = nullptr;
    VYRRecover::TskAutoThread::setStepHook(nullptr);
    work.tearDown();
}

void RecoveryModelTest::waitIdle(QSignalSpy &finishedSpy, int count)
{
    // A finished count alone is not enough: the model may report a finish and still be busy, so
    // both must hold together.
    QTRY_VERIFY_WITH_TIMEOUT(finishedSpy.count() >= count && model->isIdle(), 60000);
    // The scan thread objects go once their threads have ended.
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
    // The records of the found files follow from the workers.
    QTRY_COMPARE_WITH_TIMEOUT(model->pendingFiles(), 0, 60000);
}

void RecoveryModelTest::formatSize_data()
{
    // Rows give a byte count and the text formatSize must return: bytes below 1024, one decimal of
    // K below 1048576, and M from there on with no larger unit.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << qint64(-1) << "-1B";
    QTest::newRow("zero") << qint64(0) << "0B";
    QTest::newRow("below a kilobyte") << qint64(1023) << "1023B";
    QTest::newRow("one kilobyte") << qint64(1024) << "1.0K";
    QTest::newRow("half kilobytes") << qint64(1536) << "1.5K";
    // 1048575 / 1024 is 1023.999…, which rounds to 1024.0K because the unit switches only at
    // 1048576.
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.0K";
    QTest::newRow("one megabyte") << qint64(1048576) << "1.0M";
    // A stored copy of 100 bytes of content is 16 bytes larger, as endToEnd expects for paper.pdf.
    QTest::newRow("content plus header") << qint64(100 + 16) << "116B";
    QTest::newRow("5 GiB stays in M") << qint64(5) * 1024 * 1024 * 1024 << "5120.0M";
    // 643.95 MiB in double precision; the 32-bit float rounds the count up.
    QTest::newRow("single precision") << qint64(675230515) << "644.0M";
}

void RecoveryModelTest::formatSize()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    QCOMPARE(RecoveryModel::formatSize(size), text);
}

FileModel RecoveryModelTest::closeOne(const QString &pathname, const QString &filename, const QByteArray &content)
{
    // Stored copies inside the working store, so that its removal takes them too.
    const QString stored = RecoveryModel::basePath() + QStringLiteral("/fixture/") + QUuid::createUuid().toString();
    // The stored path sits in basePath/fixture/, so deleting the model removes these copies with
    // its store, and endToEnd can exclude them by that folder name.
    QDir().mkpath(QFileInfo(stored).path());
    if (!FileCheckFixture::writeContainer(stored, content))
        return FileModel();
    // The spy is made before closeFile so that a record emitted synchronously is not missed.
    QSignalSpy spy(model, &RecoveryModel::newFileRecover);
    // Reports the content length as the size with a fixed epoch time; the record's sizeText comes
    // from the stored copy, so "x" gives 1 + 16 = 17B.
    model->closeFile(stored, filename, pathname, content.size(), 1620284889u);
    // Waiting turns the event loop, which may bring reports of a scan that
    // an earlier model left: the record of this copy is the one looked for.
    QList<FileModel> records;
    // Records of other copies, such as leftovers from an earlier model's scan, are skipped until
    // the one for this stored path appears.
    for (;;) {
        for (const QList<QVariant> &arguments : qAsConst(spy))
            records << arguments.at(0).value<FileModel>();
        spy.clear();
        for (const FileModel &record : qAsConst(records)) {
            if (record.storedPath == stored)
                return record;
        }
        // Gives up when nothing is pending, since no more records can come, or when 60 s pass
        // without a new record or an empty queue.
        if (model->pendingFiles() == 0
            || !QTest::qWaitFor([&] { return spy.count() > 0 || model->pendingFiles() == 0; }, 60000))
            return FileModel();
    }
}

void RecoveryModelTest::displayPaths_data()
{
    // names lists the display name expected for each successive close of the same filename into
    // one folder; suffixes the suffix each record gets.
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("suffixes");
    QTest::newRow("same name twice") << "IMG.JPG" << QStringList{"IMG.JPG", "IMG(1).JPG"}
                                     << QStringList{"JPG", "JPG"};
    QTest::newRow("counter on the changed name")
        << "a.jpg" << QStringList{"a.jpg", "a(1).jpg", "a(1)(2).jpg"} << QStringList{"jpg", "jpg", "jpg"};
    QTest::newRow("first dot decides") << "x.tar.gz" << QStringList{"x.tar.gz", "x(1).tar.gz"}
                                       << QStringList{"gz", "gz"};
    // A name with no dot gets the counter and a trailing dot, and its suffix stays empty.
    QTest::newRow("no dot") << "notes" << QStringList{"notes", "notes(1)."} << QStringList{"", ""};
    QTest::newRow("leading dot") << ".cfg" << QStringList{".cfg", "(1).cfg"} << QStringList{"cfg", "cfg"};
    // A single close, to check that %1 in a name is left as is in the record and the log line and
    // not taken as a placeholder.
    QTest::newRow("percent and digit") << "100%1.jpg" << QStringList{"100%1.jpg"} << QStringList{"jpg"};
}

void RecoveryModelTest::displayPaths()
{
    QFETCH(QString, filename);
    QFETCH(QStringList, names);
    QFETCH(QStringList, suffixes);
    // A fresh run folder per row, so that rows never collide.
    const QString pathname = QUuid::createUuid().toString() + QStringLiteral("/DCIM/");
    const QString folder = RecoveryModel::basePath() + QLatin1Char('/') + pathname;
    // Each pass reports the same filename into the same folder, so the n-th pass meets the n-1
    // names before it and must get names[n].
    for (int i = 0; i < names.size(); ++i) {
        StdoutCapture log;
        // A fresh log capture per pass means each pass must log exactly one "Found file" line of
        // its own.
        const FileModel record = closeOne(pathname, filename);
        const QStringList lines = log.lines().filter(QStringLiteral(" Found file: "));
        QCOMPARE(record.displayPath, folder + names[i]);
        QCOMPARE(record.suffix, suffixes[i]);
        QVERIFY(!record.storedPath.isEmpty());
        QCOMPARE(model->storedPathFor(record.displayPath), record.storedPath);
        // The default content "x" is 1 byte, and the stored container adds 16, giving 17B.
        QCOMPARE(record.sizeText, QStringLiteral("17B"));
        // The record's date comes from the reported epoch time 1620284889, shown in local time
        // with dateFormat.
        QCOMPARE(record.dateText, QDateTime::fromSecsSinceEpoch(1620284889).toString(QLatin1String(dateFormat)));
        QCOMPARE(record.checked, false);
        // The log line keeps every name whole, whatever it holds.
        const QString found = QStringLiteral("Found file: /%1%2 %3 1 B %4")
                                  .arg(pathname, filename, record.storedPath, record.dateText);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(found), qPrintable(lines.first()));
        // Each model log line starts with a millisecond timestamp, the level letter D, the source
        // file name and a line number.
        QVERIFY2(lines.first().contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} D recoverymodel\\.cpp \\d+ "))),
                 qPrintable(lines.first()));
    }
}

QByteArray RecoveryModelTest::withExif(const QByteArray &jpeg, const QStringList &tags)
{
    // A unique name in the sandbox per call, so rows built in one data function never overwrite
    // each other.
    const QString path = work.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    if (!TestImage::writeFile(path, jpeg))
        return QByteArray();
    QString out;
    // -overwrite_original rewrites the file in place and -n takes the tag values as numbers, so
    // Orientation=6 is written as the number 6.
    if (!TestImage::run(QStringLiteral("exiftool"),
                        QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n")}
                            + tags + QStringList{path},
                        &out))
        return QByteArray();
    // Reads back the tagged file, since exiftool changed it on disk, not the buffer passed in.
    return FileCheckFixture::readFile(path);
}

void RecoveryModelTest::photoRecordMatchesSeparateSteps_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("validity");
    QTest::addColumn<bool>("exifRead");
    // Tags shared by several rows: orientation 6 makes the record's picture turn by 90 degrees,
    // and the model name shows the EXIF block was read.
    const QStringList turn{QStringLiteral("-Orientation=6"), QStringLiteral("-Model=StepCam")};
    const QByteArray upright = TestImage::makeJpeg(1600, 1200);
    // Columns: file name reported, its content, the validity number the check must give, and
    // whether the record's EXIF must be read.
    QTest::newRow("turned") << "turned.jpg" << withExif(upright, turn) << 1 << true;
    QTest::newRow("upright, no EXIF block") << "upright.JPG" << upright << 1 << false;
    // Other spellings of JPG are photos too, judged as JPEG even where no
    // reader is named after the spelling (jpe).
    QTest::newRow("jpeg spelling") << "turned.jpeg" << withExif(upright, turn) << 1 << true;
    QTest::newRow("JPEG spelling") << "IMG_0002.JPEG" << withExif(upright, turn) << 1 << true;
    QTest::newRow("jpe spelling") << "old.jpe" << withExif(upright, turn) << 1 << true;
    QImage gray = QImage::fromData(upright).convertToFormat(QImage::Format_Grayscale8);
    QByteArray grayJpeg;
    QBuffer buffer(&grayJpeg);
    buffer.open(QIODevice::WriteOnly);
    gray.save(&buffer, "JPG");
    QTest::newRow("gray and turned") << "gray.jpg" << withExif(grayJpeg, turn) << 1 << true;
    QImage alpha(300, 200, QImage::Format_ARGB32);
    alpha.fill(QColor(10, 200, 30, 120));
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    alpha.save(&pngBuffer, "PNG");
    QTest::newRow("png with alpha") << "shot.png" << png << 1 << false;
    // Only the first 300 bytes of the JPEG remain, so the picture cannot be decoded and the check
    // gives 2, as for the other damaged or random rows.
    QTest::newRow("truncated") << "cut.jpg" << upright.left(300) << 2 << false;
    // Damaged, but what decodes is shown, and the EXIF block at the start is
    // read where the picture still ends with its end marker.
    const QByteArray turned = withExif(upright, turn);
    // 4096 bytes from the middle are overwritten with zeros; start and end markers stay, so the
    // EXIF block at the start is still read.
    QByteArray lostCluster = turned;
    lostCluster.replace(turned.size() / 2, 4096, QByteArray(4096, '\0'));
    QTest::newRow("a cluster of the picture data zeroed") << "zeroed.JPG" << lostCluster << 2 << true;
    // Cut at half: the file loses its end and the check gives 2, and EXIF is not read here
    // although its block lies in the first half.
    QTest::newRow("cut in the picture data") << "half.JPG" << turned.left(turned.size() / 2) << 2 << false;
    QByteArray tiff;
    QBuffer tiffBuffer(&tiff);
    tiffBuffer.open(QIODevice::WriteOnly);
    QImage::fromData(upright).scaled(200, 150).save(&tiffBuffer, "TIFF");
    QTest::newRow("tiff") << "scan.TIF" << tiff << 1 << false;
    // 5000 pseudo-random bytes under a .jpg name, with seed 3 for fixed content.
    QTest::newRow("not a picture") << "noise.jpg" << TestImage::randomBytes(5000, 3) << 2 << false;
    // The suffix has no reader, so the check answers unknown; the picture
    // itself is recognised by its content.
    QTest::newRow("raw suffix") << "IMG_0001.CR2" << withExif(upright, turn) << 0 << true;
}

void RecoveryModelTest::photoRecordMatchesSeparateSteps()
{
    QFETCH(QString, filename);
    QFETCH(QByteArray, content);
    QFETCH(int, validity);
    QFETCH(bool, exifRead);
    // An empty content means withExif failed, which would make the row compare nothing useful.
    QVERIFY(!content.isEmpty());
    const FileModel record = closeOne(QUuid::createUuid().toString() + QStringLiteral("/"), filename, content);
    QVERIFY(!record.storedPath.isEmpty());

    // The record's steps one after the other, each reading the stored copy itself.
    const int checked = model->checkValidity(record.displayPath);
    QPixmap picture;
    // The stored copy is a container, so the picture is loaded through the store key as the model
    // does, not as a plain file.
    const bool loaded = VYRCryptoFile::loadPixmap(picture, record.storedPath, VYRCryptoFile::storeKey());
    ExifInfo exif;
    bool read = false;
    QPixmap thumbnail;
    // EXIF is read only when the picture loads, matching rows where a file that does not decode
    // has exifRead false.
    if (loaded) {
        read = RecoveryModel::readExif(record.storedPath, &exif);
        // Orientation 6 turns by 90 degrees before scaling, so a 1600x1200 photo becomes 1200x1600
        // and fits the box at 61x82, not 109x82.
        if (exif.orientation == 6)
            picture = picture.transformed(QTransform().rotate(90), Qt::FastTransformation);
        // The thumbnail box is 145 by 82, fitted by aspect ratio.
        thumbnail = picture.scaled(145, 82, Qt::KeepAspectRatio, Qt::FastTransformation);
    }

    // The record must agree both with the separate steps and with the row's expected value, so a
    // change on either side shows up.
    QCOMPARE(record.validity, qint32(checked));
    QCOMPARE(record.validity, qint32(validity));
    QCOMPARE(record.exifRead, read);
    QCOMPARE(record.exifRead, exifRead);
    QCOMPARE(record.exif.model, exif.model);
    QCOMPARE(record.exif.orientation, exif.orientation);
    // Size is compared exactly, even for JPEGs whose pixels may differ.
    QCOMPARE(record.thumbnail.isNull(), thumbnail.isNull());
    QCOMPARE(record.thumbnail.size(), thumbnail.size());
    // A JPEG is decoded at the thumbnail's scale, which averages where the
    // fit of the whole picture picks single pixels: the smooth red and green
    // gradients of the fixture stay close; other formats decode in full.
    const QImage made = record.thumbnail.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage steps = thumbnail.toImage().convertToFormat(QImage::Format_RGB32);
    // Content starting with the JPEG start marker takes the tolerant comparison; every other
    // format must match pixel for pixel.
    if (content.startsWith("\xff\xd8")) {
        double difference = 0;
        for (int y = 0; y < made.height(); ++y) {
            for (int x = 0; x < made.width(); ++x) {
                const QRgb a = made.pixel(x, y);
                const QRgb b = steps.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b));
            }
        }
        // Mean absolute difference per channel sample over red and green; for a 109x82 thumbnail
        // it sums 2 × 8938 terms, and a null image counts as 0.
        const double mean = made.isNull() ? 0 : difference / (2.0 * made.width() * made.height());
        QVERIFY2(mean < 6, qPrintable(QString::number(mean)));
    } else {
        QCOMPARE(made, steps);
    }
}

void RecoveryModelTest::deviceChanges_data()
{
    QTest::addColumn<QByteArray>("eventType");
    QTest::addColumn<uint>("message");
    QTest::addColumn<quintptr>("wParam");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("lists");
    // Rows use the model's own event type except the last, which must be ignored whatever it
    // carries.
    const QByteArray ours = RecoveryModel::deviceChangeEventType();
    // Columns: message number, wParam and device type put into the change message, and lists, the
    // number of drive lists and USB rescans that must follow: 1 for the volume arrival and removal
    // rows, 0 for the rest.
    QTest::newRow("volume arrival") << ours << 0x219u << quintptr(0x8000) << 2 << 1;
    QTest::newRow("volume removal") << ours << 0x219u << quintptr(0x8004) << 2 << 1;
    QTest::newRow("query to remove") << ours << 0x219u << quintptr(0x8001) << 2 << 0;
    QTest::newRow("device interface") << ours << 0x219u << quintptr(0x8000) << 5 << 0;
    QTest::newRow("other message") << ours << 0x218u << quintptr(0x8000) << 2 << 0;
    QTest::newRow("window system event") << QByteArray("xcb_generic_event_t") << 0x219u << quintptr(0x8000) << 2 << 0;
}

void RecoveryModelTest::deviceChanges()
{
    QFETCH(QByteArray, eventType);
    QFETCH(uint, message);
    QFETCH(quintptr, wParam);
    QFETCH(int, deviceType);
    QFETCH(int, lists);
    DeviceChangeMessage change;
    change.message = message;
    change.wParam = wParam;
    change.deviceType = deviceType;
    // The rescan count of the sandbox's USB layer tells whether the model rescanned, apart from
    // whether it emitted a list.
    const int scansBefore = work.usb()->scans;
    QSignalSpy spy(model, &RecoveryModel::newDriveList);
    long result = 0;
    // The filter returns true in every row, including those it ignores.
    QVERIFY(model->onDeviceChange(eventType, &change, &result));
    // The rescan and the list are synchronous: nothing else can slip in.
    QCOMPARE(spy.count(), lists);
    QCOMPARE(work.usb()->scans, scansBefore + lists);
    // The list emitted must be the drive table USB holds after the rescan, with serial at
    // mountRoot.
    if (lists) {
        const auto drives = spy.first().at(0).value<QHash<QString, QString>>();
        QCOMPARE(drives, USB::drives());
        QCOMPARE(drives.value(QLatin1String(serial)), QLatin1String(mountRoot));
    }
}

void RecoveryModelTest::monitorMessagesReachTheFilter()
{
    // The watcher is the model's child, so emitting its signal from the test exercises the model's
    // own connection to it.
    DeviceWatcher *monitor = model->findChild<DeviceWatcher *>();
    QVERIFY(monitor);
    QSignalSpy spy(model, &RecoveryModel::newDriveList);
    DeviceChangeMessage arrival;
    arrival.wParam = DeviceChangeMessage::Arrival;
    // The spy counts right after the emit, so the connection must deliver in the same thread
    // before the emit returns.
    emit monitor->deviceChange(arrival);
    QCOMPARE(spy.count(), 1);
    DeviceChangeMessage query;
    // The same wParam as the "query to remove" row, which lists nothing, so the count stays at 1.
    query.wParam = 0x8001;
    emit monitor->deviceChange(query);
    QCOMPARE(spy.count(), 1);
}

void RecoveryModelTest::endToEnd()
{
    QSignalSpy files(model, &RecoveryModel::newFileRecover);
    QSignalSpy started(model, &RecoveryModel::workerTaskStarted);
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    QSignalSpy recover(model, &RecoveryModel::recover);
    QVERIFY(model->isIdle());
    // No filter and false for the last argument; the options checked below show allocated and
    // unallocated on and vaults off.
    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    QVERIFY(!model->isIdle());
    QCOMPARE(recover.count(), 1);
    // The options carry the device path of the stick, not its serial.
    const auto options = recover.first().at(0).value<VYRRecover::SharedOptions>();
    QCOMPARE(options->drive, imagePath);
    QVERIFY(options->filter.isEmpty());
    QVERIFY(options->doAllocated && options->doUnallocated && !options->doVaults);
    QCOMPARE(options->fsType, 0);
    QCOMPARE(options->imgType, 0);
    // One finish, one start: a single scan ran.
    waitIdle(finished, 1);
    QCOMPARE(started.count(), 1);

    QHash<QString, FileModel> byName;
    for (const QList<QVariant> &arguments : qAsConst(files)) {
        const FileModel record = arguments.at(0).value<FileModel>();
        const QString name = QFileInfo(record.displayPath).fileName();
        // A duplicate file name would mean one file was listed twice.
        QVERIFY2(!byName.contains(name), qPrintable(name));
        byName.insert(name, record);
    }
    // One record per stored copy, and every stored copy is one of ours.
    QStringList storedCopies;
    // Every file under the store not in /fixture/ must be a copy from this scan; copies from
    // earlier closeOne calls live in /fixture/ and are removed with the store only.
    QDirIterator it(RecoveryModel::basePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/fixture/")))
            storedCopies << path;
    }
    QCOMPARE(storedCopies.size(), files.count());

    // basePath followed by one folder named by a braced UUID, e.g. base/{…36 chars…}/, which is
    // the run folder of this scan.
    const QRegularExpression runFolder(QStringLiteral("^%1/\\{[0-9a-f-]{36}\\}/$")
                                           .arg(QRegularExpression::escape(RecoveryModel::basePath())));
    for (const Expected &e : qAsConst(expected)) {
        QVERIFY2(byName.contains(e.name), qPrintable(e.name));
        const FileModel record = byName.value(e.name);
        // Strips folder and name from the end: for base/{uuid}/DCIM/turned.jpg it drops 5 + 10 =
        // 15 characters, leaving base/{uuid}/.
        const QString prefix = record.displayPath.left(record.displayPath.size() - e.folder.size() - e.name.size());
        QVERIFY2(runFolder.match(prefix).hasMatch(), qPrintable(record.displayPath));
        QCOMPARE(record.displayPath, prefix + e.folder + e.name);
        QCOMPARE(model->storedPathFor(record.displayPath), record.storedPath);
        QVERIFY(record.storedPath.startsWith(prefix + e.folder));
        QCOMPARE(TestImage::readContainer(record.storedPath), e.content);
        QCOMPARE(record.suffix, QFileInfo(e.name).suffix());
        // The record shows the stored container's size, 16 bytes more than the file.
        QCOMPARE(record.sizeText, RecoveryModel::formatSize(e.content.size() + 16));
        const QDateTime date = QDateTime::fromString(record.dateText, QLatin1String(dateFormat));
        QVERIFY2(date.isValid(), qPrintable(record.dateText));
        // The files carry the time the image was built, so their dates must lie within ten minutes
        // of imageBuilt.
        QVERIFY2(qAbs(date.secsTo(imageBuilt)) < 600, qPrintable(record.dateText));
        QCOMPARE(record.checked, false);
    }

    const FileModel turned = byName.value(QStringLiteral("turned.jpg"));
    QCOMPARE(turned.validity, qint32(FileModel::Good));
    // The 4000x3000 photo, turned by orientation 6, is 3000x4000; fitted into 145x82 its width is
    // 82 × 3000 / 4000 = 61.5, giving 61x82.
    QCOMPARE(turned.thumbnail.size(), QSize(61, 82));
    QVERIFY(turned.exifRead);
    QCOMPARE(turned.exif.make, QByteArray("TestMaker"));
    QCOMPARE(turned.exif.model, QByteArray("TestCam"));
    QCOMPARE(turned.exif.dateTime, QByteArray("2021:05:06 07:08:09"));
    QCOMPARE(turned.exif.orientation, quint16(6));
    QCOMPARE(turned.exif.imageWidth, quint32(4000));
    QCOMPARE(turned.exif.imageHeight, quint32(3000));
    QVERIFY(qAbs(turned.exif.gps.latitude - 48.8566) < 1e-4);
    QVERIFY(qAbs(turned.exif.gps.longitude - 2.3522) < 1e-4);

    // Small pictures are enlarged to the box; no EXIF block, no values.
    const FileModel small = byName.value(QStringLiteral("small.jpg"));
    QCOMPARE(small.validity, qint32(FileModel::Good));
    // 50x40 scaled up to 82 high gives a width of 82 × 50 / 40 = 102.5, so 102x82.
    QCOMPARE(small.thumbnail.size(), QSize(102, 82));
    QVERIFY(!small.exifRead);

    const FileModel cut = byName.value(QStringLiteral("cut.JPG"));
    QCOMPARE(cut.validity, qint32(FileModel::Bad));
    QVERIFY(cut.thumbnail.isNull());
    QVERIFY(!cut.exifRead);

    const FileModel paper = byName.value(QStringLiteral("paper.pdf"));
    QCOMPARE(paper.validity, qint32(FileModel::Unknown));
    QCOMPARE(paper.sizeText, QStringLiteral("116B"));
    QVERIFY(paper.thumbnail.width() <= 145 && paper.thumbnail.height() <= 82);
    QVERIFY(!paper.exifRead);

    // Videos: the file-type icon on the 174 by 124 background, fitted, never read.
    const FileModel clip = byName.value(QStringLiteral("clip.mov"));
    QCOMPARE(clip.validity, qint32(FileModel::Unknown));
    // The icon background is 174x124; fitted to 82 high its width is 82 × 174 / 124 ≈ 115.06, so
    // 115x82.
    QCOMPARE(clip.thumbnail.size(), QSize(115, 82));
    QVERIFY(!clip.exifRead);
}

void RecoveryModelTest::secondStartWhileBusyIsDropped()
{
    QSignalSpy recover(model, &RecoveryModel::recover);
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    {
        DebugCapture debug;
        // The second call comes while the first scan runs; both calls log their start, but only
        // the first reaches its finish line.
        model->onStartRecovery(QLatin1String(serial), QStringList(), false);
        model->onStartRecovery(QLatin1String(serial), QStringList(), false);
        const QStringList lines = DebugCapture::taken();
        QCOMPARE(lines.filter(QStringLiteral(" RecoveryModel::onStartRecovery STARTED")).size(), 2);
        QCOMPARE(lines.filter(QStringLiteral(" RecoveryModel::onStartRecovery FINISHED")).size(), 1);
    }
    QCOMPARE(recover.count(), 1);
    waitIdle(finished, 1);
    // Still one recover after the scan ended, so the dropped call left nothing queued to start
    // later.
    QCOMPARE(recover.count(), 1);
}

void RecoveryModelTest::startStopStart()
{
    QSignalSpy recover(model, &RecoveryModel::recover);
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    QSignalSpy cleared(model, &RecoveryModel::clearFiles);
    QSignalSpy files(model, &RecoveryModel::newFileRecover);
    // Holds the first scan at its end step until the test releases it; later scans pass the hook.
    ScanHold::arm(ScanHold::UntilReleased);

    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    // The first scan has run its walk and waits at its end.
    QVERIFY(ScanHold::arrived.tryAcquire(1, 60000));
    // The stop takes the model to idle while the held scan thread still exists, which the instance
    // count of 1 shows.
    model->stopRecovery();
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle(), 60000);
    QVERIFY(finished.count() >= 1);
    QCOMPARE(VYRRecover::TskAutoThread::instances(), 1);

    // Accepted while the stopped scan is still there.
    const int filesBefore = files.count();
    // A start is accepted though the stopped scan's thread is still held; it emits a second
    // recover and a second clear of the screens.
    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    QCOMPARE(recover.count(), 2);
    QVERIFY(!model->isIdle());
    QTRY_VERIFY_WITH_TIMEOUT(cleared.count() == 2, 60000);
    // All files of the second scan are listed while the first scan is still held at its end.
    QTRY_VERIFY_WITH_TIMEOUT(files.count() >= filesBefore + int(expected.size()), 60000);
    // Lets the first scan thread go so that both threads can end and waitIdle can see no instances
    // left.
    ScanHold::release.release();
    const int finishedSoFar = finished.count();
    waitIdle(finished, finishedSoFar + 1);
    // Turns the hold off so later tests are not held; the one-shot hook would not hold again
    // anyway until armed.
    ScanHold::mode = ScanHold::Off;
}

void RecoveryModelTest::unopenableDrive_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QString>("reason");
    // Columns: the serial passed to the start, the device path the error names, and the system's
    // reason that must end the message.
    QTest::newRow("no such device") << QString::fromLatin1(missingSerial)
                                    << work.filePath(QStringLiteral("no-such-device")) << "No such file or directory";
    QTest::newRow("no permission to read") << QString::fromLatin1(lockedSerial)
                                           << work.filePath(QStringLiteral("locked.img"))
                                           << "Permission denied; no udisks2 service";
    // The device path is then empty and goes to the scanner unchecked.
    QTest::newRow("serial no longer attached") << QStringLiteral("DETACHED01") << QString()
                                               << "No such file or directory";
}

void RecoveryModelTest::unopenableDrive()
{
    QFETCH(QString, drive);
    QFETCH(QString, devicePath);
    QFETCH(QString, reason);
    // The check runs only as root, since root would open the locked image.
    if (reason.startsWith(QLatin1String("Permission denied")) && UnprivilegedRun::isRoot()) {
        // Root reads every file: the case runs again as a user without rights.
        QString output;
        // Runs this one row again as an unprivileged user, by function name and data tag, and
        // passes only if that run reports the row as passed.
        const bool passed = UnprivilegedRun::rerun(QStringLiteral("unopenableDrive:") + QLatin1String(QTest::currentDataTag()),
                                                   &output);
        QVERIFY2(passed, qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("PASS   : RecoveryModelTest::unopenableDrive(no permission to read)")),
                 qPrintable(output));
        return;
    }
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    QSignalSpy files(model, &RecoveryModel::newFileRecover);
    QSignalSpy shown(model, &RecoveryModel::scanError);
    StdoutCapture log;
    model->onStartRecovery(drive, QStringList(), false);
    waitIdle(finished, 1);
    const QStringList lines = log.lines();
    QCOMPARE(files.count(), 0);
    // The system's text, logged by the model; a denied open has asked udisks2.
    const QString text = QStringLiteral("could not open the drive \"%1\": %2").arg(devicePath, reason);
    const QStringList errors = lines.filter(QRegularExpression(QStringLiteral(" recoverymodel\\.cpp \\d+ .*")
                                                               + QRegularExpression::escape(text)));
    QVERIFY2(errors.size() == 1, qPrintable(lines.filter(QStringLiteral("recoverymodel.cpp")).join(QLatin1Char('\n'))));
    // The same text goes to the screens.
    QCOMPARE(shown.count(), 1);
    // The scanError text shown on screen must be the end of the logged line, so the two say the
    // same.
    QVERIFY(errors.first().endsWith(shown.first().at(0).toString()));
    QVERIFY(model->isIdle());
}

void RecoveryModelTest::scanErrorsReachTheScreens_data()
{
    QTest::addColumn<bool>("storeFull");
    QTest::newRow("drive image cut short during the scan") << false;
    QTest::newRow("store fills up") << true;
}

void RecoveryModelTest::scanErrorsReachTheScreens()
{
    QFETCH(bool, storeFull);
    std::unique_ptr<SmallTmpfs> store;
    // Saved so that only the store-full model uses the small filesystem; documents are put back
    // right after that model is made.
    const QString documentsBefore = RecoverySandbox::documents();
    QString drive = QLatin1String(serial);
    if (storeFull) {
        // A small tmpfs, which the store fills during the scan; if it cannot be mounted the row is
        // skipped.
        store.reset(new SmallTmpfs(256, 1000));
        if (!store->mounted())
            QSKIP(qPrintable(store->error()));
        // The model takes its store location from the documents folder when made, so it is rebuilt
        // with documents pointing at the small tmpfs.
        delete model;
        RecoverySandbox::setDocuments(store->path());
        model = new RecoveryModel;
        RecoverySandbox::setDocuments(documentsBefore);
    } else {
        // A fresh copy of the main image, since the previous run emptied it.
        QFile::remove(cutImage);
        QVERIFY(QFile::copy(imagePath, cutImage));
        drive = QLatin1String(cutSerial);
        // The first "Recover file" line empties this copy under the running scan instead of
        // holding it.
        WalkHold::cutAtFirstFile = cutImage;
        WalkHold::arm();
    }
    QSignalSpy shown(model, &RecoveryModel::scanError);
    QSignalSpy files(model, &RecoveryModel::newFileRecover);
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    model->onStartRecovery(drive, QStringList(), false);
    waitIdle(finished, 1);
    // WalkHold is disarmed in both rows, after the scan ends, so the handler is put back before
    // the checks.
    WalkHold::disarm();
    WalkHold::cutAtFirstFile.clear();

    QStringList messages;
    for (const QList<QVariant> &arguments : qAsConst(shown))
        messages << arguments.at(0).toString();
    const QString all = messages.join(QLatin1Char('\n'));
    if (storeFull) {
        // The first failure with the system's text, then the count.
        const int lost = int(expected.size()) - files.count();
        QVERIFY2(lost > 0 && messages.size() == 2, qPrintable(all));
        QVERIFY2(messages[0].startsWith(QLatin1String("could not store \""))
                     && messages[0].endsWith(QLatin1String("\": No space left on device")),
                 qPrintable(all));
        // One loss gives "1 file"; for example 3 lost gives "3 files could not be stored: disk
        // full".
        QCOMPARE(messages[1], (lost == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(lost))
                                  + QStringLiteral(" could not be stored: disk full"));
        // The model whose store is on the tmpfs is replaced with one whose store is in the
        // restored documents folder, before the tmpfs goes with this scope.
        delete model;
        model = new RecoveryModel;
    } else {
        // The drive is gone: the scan ends at once, with the one file it was reading.
        QVERIFY2(messages.size() == 3, qPrintable(all));
        QCOMPARE(messages[0], QStringLiteral("the drive stopped answering: it gives no data"));
        QVERIFY2(messages[1].startsWith(QLatin1String("could not read \"")), qPrintable(all));
        QCOMPARE(messages[2], QStringLiteral("1 file could not be read from the drive"));
    }
}

void RecoveryModelTest::shutdownQuitsOnSecondFinish()
{
    // The scan thread waits at its end until its own stop flag is set, so the shutdown below meets
    // a scan still running.
    ScanHold::arm(ScanHold::UntilStopped);
    QSignalSpy startedSpy(model, &RecoveryModel::workerTaskStarted);
    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    QVERIFY(ScanHold::arrived.tryAcquire(1, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(startedSpy.count() == 1, 60000);

    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    QEventLoop loop;
    int code = -2;
    model->stopRecovery();
    // true asks the shutdown to quit the application once the scan has finished.
    model->shutdown(true);
    // The stop of the shutdown itself arrives at once and must not quit.
    QCOMPARE(finished.count(), 1);
    // Exits the loop with 7 after 60 s, so a shutdown that never quits fails the test with that
    // code instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &loop, [&loop]() { loop.exit(7); });
    guard.start(60000);
    code = loop.exec();
    // 0 means the loop was ended by the shutdown's quit, not by the guard.
    QCOMPARE(code, 0);
    QCOMPARE(finished.count(), 2);
    QVERIFY(model->isIdle());
    ScanHold::mode = ScanHold::Off;
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
}

void RecoveryModelTest::destructionWaitsForStoppedScan()
{
    // A model of its own: the one before has been shut down.
    delete model;
    model = new RecoveryModel;
    // Cancel, then close while idle: the stopped scan is still in its walk.
    const QString base = RecoveryModel::basePath();
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    // Holds the scan at its first recovered file until the controller logs the start of its
    // stop-all step.
    WalkHold::arm();
    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    QVERIFY(WalkHold::arrived.tryAcquire(1, 60000));
    model->stopRecovery();
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1 && model->isIdle(), 60000);
    // The cancel alone does not release the held scan: only the shutdown step's log line does.
    QVERIFY(!WalkHold::resumed);

    // Deleting the model runs the shutdown step, which releases the scan; the delete returns only
    // after the scan went on and the store was removed.
    delete model;
    model = nullptr;
    // The scan went on and ended before the store was deleted.
    QVERIFY(WalkHold::resumed);
    QVERIFY(!QDir(base).exists());
    // The store stays gone after the scan thread objects end, so the scan wrote nothing back into
    // it late.
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
    QVERIFY(!QDir(base).exists());
    WalkHold::disarm();
    model = new RecoveryModel;
}

// Photos of different sizes take different times on the workers; the
// records still leave one by one in the order of the reports.
void RecoveryModelTest::recordsInOrderOfReports()
{
    // 1600x1200 and 64x48 are both 4:3, so both fit into 109x82 while taking very different times
    // to decode.
    const QByteArray large = TestImage::makeJpeg(1600, 1200);
    const QByteArray small = TestImage::makeJpeg(64, 48);
    QSignalSpy files(model, &RecoveryModel::newFileRecover);
    QStringList names;
    for (int i = 0; i < 24; ++i) {
        // Every third file, i = 2, 5, 8, …, is a .txt, which the check answers as unknown; the
        // rest are JPEGs, large when i % 3 == 0.
        const QString name = QStringLiteral("F%1.%2").arg(i).arg(i % 3 == 2 ? "txt" : "jpg");
        const QString stored = RecoveryModel::basePath() + QStringLiteral("/fixture/") + QUuid::createUuid().toString();
        QDir().mkpath(QFileInfo(stored).path());
        QVERIFY(FileCheckFixture::writeContainer(stored, i % 3 == 0 ? large : small));
        // All 24 go into one folder with size 1 and the fixed time; names never repeat, so no
        // renaming takes place.
        model->closeFile(stored, name, QStringLiteral("{order}/"), 1, 1620284889u);
        names << name;
    }
    // Checked before waiting, so the records were still on the pool when the loop ended and the
    // ordering was actually tested.
    QVERIFY(model->pendingFiles() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(model->pendingFiles(), 0, 60000);
    QStringList arrived;
    for (const QList<QVariant> &arguments : qAsConst(files)) {
        const FileModel record = arguments.at(0).value<FileModel>();
        arrived << QFileInfo(record.displayPath).fileName();
        const bool photo = record.suffix == QLatin1String("jpg");
        QCOMPARE(record.validity, qint32(photo ? FileModel::Good : FileModel::Unknown));
        // 82 high from 4:3 gives 82 × 4 / 3 ≈ 109.3 wide, so 109x82 for both sizes.
        if (photo)
            QCOMPARE(record.thumbnail.size(), QSize(109, 82));
    }
    QCOMPARE(arrived, names);
}

// Reports come as the scan thread sends them, queued through the
// controller's signal in one burst, then its end: the files whose copies
// hold something are listed once each in report order, names taken by
// earlier files changed in that order, empty copies left out, and the end
// comes after the last record.
void RecoveryModelTest::burstFromTheScanThreadListedInOrder()
{
    const QByteArray large = TestImage::makeJpeg(1600, 1200);
    const QByteArray small = TestImage::makeJpeg(64, 48);
    const QString pathname = QUuid::createUuid().toString() + QStringLiteral("/DCIM/");
    struct Report
    {
        QString stored;
        QString name;
    };
    QVector<Report> reports;
    QStringList names; // as listed
    for (int i = 0; i < 200; ++i) {
        const QString stored = RecoveryModel::basePath() + QStringLiteral("/fixture/") + QUuid::createUuid().toString();
        QDir().mkpath(QFileInfo(stored).path());
        // Every 7th copy empty; every 5th file has the name of the one before.
        const bool empty = i % 7 == 3;
        QVERIFY(empty ? TestImage::writeFile(stored, QByteArray())
                      : FileCheckFixture::writeContainer(stored, i % 4 == 0 ? large : small));
        // With i % 5 == 4 the file reuses the number of i - 1; the name clashes only if the suffix
        // also matches. i = 19 becomes F18.jpg like i = 18, so it is listed under the next clash
        // name, while i = 9 becomes F8.jpg against F8.txt and keeps its name.
        const int number = i % 5 == 4 ? i - 1 : i;
        const QString name = QStringLiteral("F%1.%2").arg(number).arg(i % 3 == 2 ? "txt" : "jpg");
        reports.append({stored, name});
        if (empty)
            continue;
        // Only earlier reports count, and only those whose copy is not empty, so the expected name
        // follows the same rule the listing must keep.
        const bool clash = std::any_of(reports.cbegin(), reports.cend() - 1, [&](const Report &before) {
            return before.name == name && QFileInfo(before.stored).size() > 0;
        });
        // A clash is renamed with counter 1; the data never has the same name three times.
        names << (clash ? QFileInfo(ClashName::next(QLatin1Char('/') + name, 1)).fileName() : name);
    }
    QStringList listed;
    int listedAtEnd = -1;
    int pendingAtEnd = -1;
    // Records from other folders, such as leftovers of earlier tests, are ignored by comparing the
    // record's parent path with this test's folder.
    auto files = connect(model, &RecoveryModel::newFileRecover, this, [&](const FileModel &record) {
        if (QFileInfo(record.displayPath).path() == RecoveryModel::basePath() + QLatin1Char('/') + pathname.chopped(1))
            listed << QFileInfo(record.displayPath).fileName();
    });
    // Taken at the moment the end arrives: the end must come only after every record is listed and
    // none is pending.
    auto ends = connect(model, &RecoveryModel::workerTaskFinished, this, [&] {
        listedAtEnd = listed.size();
        pendingAtEnd = model->pendingFiles();
    });
    // Slows the pool so records are still in it when the end signal arrives, which is when the end
    // could overtake them.
    OrderedPipeline::setWorkHook(&slowWork);
    auto unhook = qScopeGuard([] { OrderedPipeline::setWorkHook(nullptr); });
    VYRRecover::Slots *controller = RecoveryModel::controllerInstance();
    std::thread scan([&] {
        // In bursts of three, as the scanner sends them; the model takes them apart in order.
        VYRRecover::FoundFiles burst;
        for (const Report &report : qAsConst(reports)) {
            burst.append({report.stored, report.name, pathname, 1, 1620284889u});
            // std::exchange emits the full burst and leaves burst empty for the next three; 200
            // reports give 66 bursts of 3.
            if (burst.size() == 3)
                emit controller->closeFiles(std::exchange(burst, VYRRecover::FoundFiles()));
        }
        // The last burst holds the remaining 2 reports; the end is emitted from the same thread
        // after it, so it is queued behind all of them.
        emit controller->closeFiles(burst);
        emit controller->finished();
    });
    // Joined before waiting, so every signal is already queued to the model's thread.
    scan.join();
    // Fails once the records stop coming, not after a fixed time.
    QVERIFY2(ProgressWait::until([&] { return listed.size(); }, names.size()),
             qPrintable(QStringLiteral("%1 of %2 listed, %3 pending")
                            .arg(listed.size())
                            .arg(names.size())
                            .arg(model->pendingFiles())));
    // The end handler runs after the last record; waiting for it ensures listedAtEnd and
    // pendingAtEnd were set by this scan's end.
    QTRY_COMPARE_WITH_TIMEOUT(listedAtEnd, names.size(), 30000);
    OrderedPipeline::setWorkHook(nullptr);
    disconnect(files);
    disconnect(ends);
    QCOMPARE(pendingAtEnd, 0);
    QCOMPARE(listed, names);
    QVERIFY(model->isIdle());
}

void RecoveryModelTest::nothingOfAnOldScanAfterClear_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("new scan clears the screens") << "clear";
    QTest::newRow("window closed") << "shutdown";
}

void RecoveryModelTest::nothingOfAnOldScanAfterClear()
{
    QFETCH(QString, how);
    QStringList events;
    // Records and clears go into one list so their relative order can be checked.
    QMetaObject::Connection fileSeen = connect(model, &RecoveryModel::newFileRecover, this,
                                               [&events](const FileModel &record) {
                                                   events << QFileInfo(record.displayPath).fileName();
                                               });
    QMetaObject::Connection clearSeen = connect(model, &RecoveryModel::clearFiles, this,
                                                [&events] { events << QStringLiteral("clear"); });
    const QByteArray photo = TestImage::makeJpeg(1600, 1200);
    // Writes one large photo into the store and reports it; the comma expression makes the lambda
    // true only when the write succeeded.
    auto report = [this, &photo](const QString &name) {
        const QString stored = RecoveryModel::basePath() + QStringLiteral("/fixture/") + QUuid::createUuid().toString();
        QDir().mkpath(QFileInfo(stored).path());
        return FileCheckFixture::writeContainer(stored, photo)
               && (model->closeFile(stored, name, QStringLiteral("{old}/"), 1, 1620284889u), true);
    };
    // Twelve large photos leave records on the pool, so the clear or shutdown below lands while
    // work is queued.
    for (int i = 0; i < 12; ++i)
        QVERIFY(report(QStringLiteral("%1%2.jpg").arg(how).arg(i)));
    QVERIFY(model->pendingFiles() > 0);
    if (how == QLatin1String("clear")) {
        // As the controller does when the next scan starts.
        emit RecoveryModel::controllerInstance()->clearFiles();
    } else {
        model->stopRecovery();
        model->shutdown(false);
    }
    // Clearing or shutting down drops the queued records at once rather than waiting for them.
    QCOMPARE(model->pendingFiles(), 0);
    // Everything from here on must come after the drop; a record from the twelve after this point
    // would fail the test.
    const int before = events.size();
    const QString next = how + QStringLiteral(".jpg");
    QVERIFY(report(next));
    QTRY_VERIFY_WITH_TIMEOUT(events.contains(next), 60000);
    disconnect(fileSeen);
    disconnect(clearSeen);
    // Whatever was emitted before the stop, nothing of the old files after it.
    QStringList after = events.mid(before);
    // Only the one file reported after the drop appears, so no record of the old files reached the
    // screens late.
    QCOMPARE(after, QStringList({next}));
    if (how == QLatin1String("clear"))
        QCOMPARE(events.at(before - 1), QStringLiteral("clear"));
    // The shut-down model is replaced, since later tests need a working one.
    if (how == QLatin1String("shutdown")) {
        delete model;
        model = new RecoveryModel;
    }
}

// Cancel after the first records: every file the scanner reported is
// listed once, in scan order, with the verdict and thumbnail a full scan
// gives, its stored copy stays, and the scan ends after the last of them.
void RecoveryModelTest::cancelKeepsEveryReportedFile()
{
    const QString tree = work.filePath(QStringLiteral("many"));
    QHash<QString, QByteArray> contents;
    auto put = [&](const QString &relative, const QByteArray &data) {
        contents.insert(QFileInfo(relative).fileName(), data);
        return TestImage::writeFile(tree + QLatin1Char('/') + relative, data);
    };
    // Three hundred JPEGs, 100 per folder under DCIM/100 to DCIM/102, with varied width and
    // quality so copies differ.
    for (int i = 0; i < 300; ++i) {
        const QByteArray jpeg = TestImage::makeJpeg(160 + i % 40, 120, 60 + i % 30);
        QVERIFY(put(QStringLiteral("DCIM/%1/IMG_%2.JPG").arg(100 + i / 100).arg(i, 4, 10, QLatin1Char('0')), jpeg));
        // i = 7, 57, …, 257 add half-cut JPEGs: 6 files.
        if (i % 50 == 7)
            QVERIFY(put(QStringLiteral("DCIM/CUT_%1.JPG").arg(i), jpeg.left(jpeg.size() / 2)));
        // i = 3, 43, …, 283 add PNGs: 8 files. With the document, contents holds 300 + 6 + 8 + 1 =
        // 315 distinct names.
        if (i % 40 == 3) {
            QImage picture(90, 60, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i % 360, 200, 200));
            QByteArray png;
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
            QVERIFY(put(QStringLiteral("Pictures/P_%1.png").arg(i), png));
        }
    }
    QString error;
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("zipwork"))));
    // The document is built by a Python script in a work folder; on failure it comes back empty
    // and error says why.
    const QByteArray document = FileCheckFixture::buildWithPython(FileCheckFixture::documentZipScript(),
                                                                    work.filePath(QStringLiteral("zipwork")), &error);
    QVERIFY2(!document.isEmpty(), qPrintable(error));
    QVERIFY(put(QStringLiteral("Documents/report.docx"), document));
    const QString image = work.filePath(QStringLiteral("many.img"));
    QVERIFY2(TestImage::makeFat(image, 32, 64, tree, {}, &error), qPrintable(error));

    VYRRecover::Slots *controller = RecoveryModel::controllerInstance();
    QStringList reported;
    QStringList listed;
    QHash<QString, FileModel> records;
    int listedAtEnd = -1;
    int pendingAtEnd = -1;
    // The controller's closeFile reports with a stored path are the files the scanner claims;
    // queued, so they are counted on the test's thread.
    auto reports = connect(controller, &VYRRecover::Signals::closeFile, this,
                           [&reported](const QString &stored, const QString &name) {
                               if (!stored.isEmpty())
                                   reported << name;
                           }, Qt::QueuedConnection);
    auto files = connect(model, &RecoveryModel::newFileRecover, this, [&](const FileModel &record) {
        const QString name = QFileInfo(record.displayPath).fileName();
        listed << name;
        records.insert(name, record);
    });
    auto ends = connect(model, &RecoveryModel::workerTaskFinished, this, [&] {
        listedAtEnd = listed.size();
        pendingAtEnd = model->pendingFiles();
    });
    // Slowed pool work so records are still pending when the end or the cancel arrives.
    OrderedPipeline::setWorkHook(&slowWork);

    // The full scan, to compare with; its end comes after its last record too.
    model->onStartRecovery(QLatin1String(manySerial), QStringList(), false);
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle(), 300000);
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
    // 315 for this tree; every file must be reported and listed.
    const int total = contents.size();
    QCOMPARE(reported.size(), total);
    QCOMPARE(listed, reported);
    QCOMPARE(listedAtEnd, total);
    QCOMPARE(pendingAtEnd, 0);
    const QHash<QString, FileModel> full = records;
    QCOMPARE(full.value(QStringLiteral("report.docx")).validity, qint32(FileModel::Good));
    QCOMPARE(full.value(QStringLiteral("CUT_7.JPG")).validity, qint32(FileModel::Bad));

    reported.clear();
    listed.clear();
    records.clear();
    listedAtEnd = -1;
    // The scan will hold at its 40th recovered file until the controller's stop step has finished.
    CancelHold::arm(40);
    model->onStartRecovery(QLatin1String(manySerial), QStringList(), false);
    // By then 39 files have been reported and the 40th is being read.
    QTRY_VERIFY_WITH_TIMEOUT(CancelHold::holding.load(), 300000);
    // Cancel, as the progress window does, while records are on the pool.
    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), 60000);
    // The cancel lands while the scan is held and records are on the pool; after it the held scan
    // goes on and reports more files.
    model->stopRecovery();
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle(), 300000);
    QTRY_COMPARE_WITH_TIMEOUT(VYRRecover::TskAutoThread::instances(), 0, 60000);
    // The end came at once; the files reported are listed behind it.
    QVERIFY2(ProgressWait::until([&] { return model->pendingFiles(); }, 0),
             qPrintable(QString::number(model->pendingFiles())));
    CancelHold::disarm();
    OrderedPipeline::setWorkHook(nullptr);
    disconnect(reports);
    disconnect(files);
    disconnect(ends);

    // At least 30 of the 40 or so files reached before the cancel must be reported, and the cancel
    // must have stopped the scan before its end.
    QVERIFY2(reported.size() >= 30 && reported.size() < total, qPrintable(QString::number(reported.size())));
    QCOMPARE(listed, reported);
    // The end may come before some records, but never be counted past the total listed.
    QVERIFY2(listedAtEnd >= 0 && listedAtEnd <= listed.size(), qPrintable(QString::number(listedAtEnd)));
    for (const QString &name : qAsConst(listed)) {
        const FileModel record = records.value(name);
        const FileModel whole = full.value(name);
        QCOMPARE(record.validity, whole.validity);
        QCOMPARE(record.thumbnail.toImage(), whole.thumbnail.toImage());
        // The copy stays after the scan's end, whole.
        QCOMPARE(TestImage::readContainer(record.storedPath), contents.value(name));
    }
}

// Cancel while a file's check is still running: the scan ends for the
// screens at once, and the file comes afterwards with its verdict.
void RecoveryModelTest::cancelEndsAtOnceFilesListedBehind()
{
    VYRRecover::Slots *controller = RecoveryModel::controllerInstance();
    QStringList events;
    int pendingAtEnd = -1;
    auto files = connect(model, &RecoveryModel::newFileRecover, this, [&](const FileModel &record) {
        events << QFileInfo(record.displayPath).fileName() + QLatin1Char('=') + QString::number(record.validity);
    });
    auto ends = connect(model, &RecoveryModel::workerTaskFinished, this, [&] {
        events << QStringLiteral("end");
        pendingAtEnd = model->pendingFiles();
    });
    // Runs on any exit, including a failed check, so the gate and connections never leak into
    // later tests.
    auto restore = qScopeGuard([&] {
        WorkGate::disarm();
        disconnect(files);
        disconnect(ends);
    });
    // As the controller's signals come while a scan runs.
    emit controller->started();
    QVERIFY(!model->isIdle());
    // The gate holds the first worker that enters, so a file's check is still running when the
    // cancel comes.
    WorkGate::arm();
    const QByteArray photo = TestImage::makeJpeg(64, 48);
    for (const char *name : {"a.jpg", "b.jpg"}) {
        const QString stored = RecoveryModel::basePath() + QStringLiteral("/fixture/") + QUuid::createUuid().toString();
        QDir().mkpath(QFileInfo(stored).path());
        QVERIFY(FileCheckFixture::writeContainer(stored, photo));
        model->closeFile(stored, QLatin1String(name), QStringLiteral("{cancel}/"), photo.size(), 1620284889u);
    }
    // A worker is inside the gate, so neither file can have been listed yet.
    QVERIFY(WorkGate::entered.tryAcquire(1, 60000));
    // The cancel must end the scan for the screens at once: the model is idle and the end is the
    // only event, with both files still pending.
    emit controller->canceled();
    QVERIFY(model->isIdle());
    QCOMPARE(events, QStringList({"end"}));
    QCOMPARE(pendingAtEnd, 2);
    WorkGate::letGo.release();
    QVERIFY(ProgressWait::until([&] { return events.size(); }, 3));
    // The gate was let go within its time, so the worker did not run out its own timeout.
    QCOMPARE(WorkGate::letGoInTime.load(), 1);
    const QString good = QString::number(FileModel::Good);
    QCOMPARE(events, QStringList({"end", "a.jpg=" + good, "b.jpg=" + good}));
    QCOMPARE(model->pendingFiles(), 0);
}

// Closing the window: the shutdown returns while a worker still checks a
// file; the work is let go afterwards.
void RecoveryModelTest::shutdownReturnsWhileWorkersRun()
{
    auto unhook = qScopeGuard([] { WorkGate::disarm(); });
    // Holds the worker checking held.jpg, so the shutdown below runs while work is in progress.
    WorkGate::arm();
    const QString stored = RecoveryModel::basePath() + QStringLiteral("/fixture/") + QUuid::createUuid().toString();
    QDir().mkpath(QFileInfo(stored).path());
    QVERIFY(FileCheckFixture::writeContainer(stored, TestImage::makeJpeg(64, 48)));
    model->closeFile(stored, QStringLiteral("held.jpg"), QStringLiteral("{shutdown}/"), 1, 1620284889u);
    // The worker is inside the gate; the shutdown must return without waiting for it.
    QVERIFY(WorkGate::entered.tryAcquire(1, 60000));
    model->stopRecovery();
    // false: the shutdown must not quit the application.
    model->shutdown(false);
    WorkGate::letGo.release();
    // letGoInTime is negative until the gate resolves; polling turns it into 0 or 1 so
    // ProgressWait can wait for it.
    QVERIFY(ProgressWait::until([] { return WorkGate::letGoInTime.load() < 0 ? 0 : 1; }, 1));
    QCOMPARE(WorkGate::letGoInTime.load(), 1);
    QCOMPARE(model->pendingFiles(), 0);
    delete model;
    model = new RecoveryModel;
}

// A model made while another lives drives the controller; deleting the
// older one takes only its own store, and the newer one goes on scanning.
void RecoveryModelTest::olderModelLeavesTheNewerAlone()
{
    // The older model stays alive while the newer one is made, so two models coexist for a moment.
    RecoveryModel *older = model;
    // basePath names the newest model's store, so it is read before and after the new model is
    // made.
    const QString olderBase = RecoveryModel::basePath();
    model = new RecoveryModel;
    const QString newerBase = RecoveryModel::basePath();
    // Each model gets its own store folder.
    QVERIFY(newerBase != olderBase);
    delete older;
    QVERIFY(!QDir(olderBase).exists());
    QVERIFY2(QDir(newerBase).exists(), qPrintable(newerBase));
    QVERIFY(QFileInfo::exists(LaunchFolder::lockPathFor(newerBase)));
    QCOMPARE(RecoveryModel::basePath(), newerBase);
    // The controller is left with 2 permits after the older model goes, the same count a fresh
    // model starts with.
    QCOMPARE(RecoveryModel::controllerInstance()->availablePermits(), 2);
    QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    waitIdle(finished, 1);
    QVERIFY(QDir(newerBase).exists());
}

void RecoveryModelTest::destructionRemovesWorkingStore()
{
    // A braced-UUID folder inside the documents folder's "VYR Recovery".
    const QString base = RecoveryModel::basePath();
    QVERIFY(base.startsWith(RecoverySandbox::documents() + QStringLiteral("/VYR Recovery/{")));
    const FileModel kept = closeOne(QStringLiteral("{kept}/"), QStringLiteral("last.txt"));
    QVERIFY(QFileInfo::exists(kept.storedPath));
    QVERIFY(QDir(base).exists());
    // Only its owner may list the drive's folder names in the store.
    QCOMPARE(QFileInfo(base).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                             | QFileDevice::ExeGroup),
             QFileDevice::Permissions());
    QVERIFY(QFileInfo::exists(LaunchFolder::lockPathFor(base)));

    // Deleting the model removes its store with every copy in it, the lock file and the USB
    // instance, but keeps the shared "VYR Recovery" folder.
    delete model;
    model = nullptr;
    QVERIFY(!QFileInfo::exists(kept.storedPath));
    QVERIFY(!QDir(base).exists());
    QVERIFY(QDir(RecoverySandbox::documents() + QStringLiteral("/VYR Recovery")).exists());
    QVERIFY(!USB::instance());
    QVERIFY(!QFileInfo::exists(LaunchFolder::lockPathFor(base)));
}

void RecoveryModelTest::startupRemovesOnlyItsOwnStaleFolders()
{
    // The model is already null after the previous test, so this delete does nothing.
    delete model;
    model = nullptr;
    const QString root = RecoverySandbox::documents() + QStringLiteral("/VYR Recovery/");
    // Photos a user exported into the store's root with their full path.
    const QString exported = root + QUuid::createUuid().toString() + QStringLiteral("/DCIM/IMG_0001.JPG");
    // A UUID-named folder with no lock file, which start-up must leave alone.
    QVERIFY(TestImage::writeFile(exported, "a photo"));
    // A launch that was killed: its lock names a process that has ended.
    QProcess ended;
    // Runs a process that ends at once, so its pid names no running process when the model checks
    // the lock.
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted(60000));
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished(60000));
    const QString stale = root + QUuid::createUuid().toString();
    const QString staleCopy = stale + QLatin1Char('/') + QUuid::createUuid().toString() + QLatin1Char('/')
                              + QUuid::createUuid().toString();
    QVERIFY(TestImage::writeFile(staleCopy, "a stored copy"));
    // The lock holds the pid, a program name and this host's name, one per line, marking the
    // folder as left by a launch that has ended.
    QVERIFY(TestImage::writeFile(LaunchFolder::lockPathFor(stale),
                                 QByteArray::number(endedPid) + "\nvyrrecovery\n"
                                     + QSysInfo::machineHostName().toUtf8() + "\n"));

    model = new RecoveryModel;
    // Only the folder whose lock names an ended process is removed; the exported photo is
    // untouched.
    QVERIFY(QFileInfo::exists(exported));
    QFile photo(exported);
    QVERIFY(photo.open(QIODevice::ReadOnly));
    QCOMPARE(photo.readAll(), QByteArray("a photo"));
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(LaunchFolder::lockPathFor(stale)));
    QVERIFY(QDir(RecoveryModel::basePath()).exists());
}

void RecoveryModelTest::modelsInTurnEachScan()
{
    // As the screens' tests do: one model after the other, the first closed
    // during a scan, each scanning into a store of its own.
    delete model; // the one the start-up test left
    model = nullptr;
    QThread *controllerThread = nullptr;
    QStringList bases;
    for (int turn = 0; turn < 3; ++turn) {
        // A stack model per turn; its destructor runs at the end of each pass, removing its store
        // before the next model is made.
        RecoveryModel turnModel;
        model = &turnModel;
        bases << RecoveryModel::basePath();
        QVERIFY(QDir(bases.last()).exists());
        // All models share one controller running in one thread, which must still run after a
        // model went.
        QThread *thread = RecoveryModel::controllerInstance()->thread();
        QVERIFY(thread->isRunning());
        QVERIFY(!controllerThread || thread == controllerThread);
        controllerThread = thread;

        QSignalSpy files(model, &RecoveryModel::newFileRecover);
        QSignalSpy finished(model, &RecoveryModel::workerTaskFinished);
        model->onStartRecovery(QLatin1String(serial), QStringList(), false);
        waitIdle(finished, 1);
        QCOMPARE(files.count(), int(expected.size()));
        for (const QList<QVariant> &arguments : qAsConst(files)) {
            const FileModel record = arguments.at(0).value<FileModel>();
            QVERIFY2(record.storedPath.startsWith(bases.last() + QLatin1Char('/')), qPrintable(record.storedPath));
            QVERIFY(QFileInfo::exists(record.storedPath));
        }
        // Only the first turn shuts down; the next model must take the stopped controller over and
        // scan.
        if (turn == 0) {
            // Closing the window: the shutdown keeps the controller stopped
            // until the next model takes it over.
            model->stopRecovery();
            model->shutdown(false);
        }
        model = nullptr;
    }
    // Every turn's store is gone once its model went.
    for (const QString &base : qAsConst(bases))
        QVERIFY2(!QDir(base).exists(), qPrintable(base));
    // Three distinct stores: no model reused an earlier folder.
    QCOMPARE(QSet<QString>(bases.begin(), bases.end()).size(), 3);
}

void RecoveryModelTest::emptyDocumentsGoesUnderTmp()
{
    // An empty documents location sends the store to /tmp instead.
    RecoverySandbox::setDocuments(QString());
    QString base;
    {
        // Keeps the model's debug output out of the test log while it exists.
        DebugCapture quiet;
        RecoveryModel second;
        base = RecoveryModel::basePath();
        QVERIFY(QDir(base).exists());
    }
    // The store sits directly under /tmp/VYR Recovery in a braced UUID folder.
    const QRegularExpression form(QStringLiteral("^/tmp/VYR Recovery/\\{[0-9a-f-]{36}\\}$"));
    QVERIFY2(form.match(base).hasMatch(), qPrintable(base));
    QVERIFY(!QDir(base).exists());
}

// Builds a main function that makes the application object these tests need for event loops,
// pixmaps and signals, then runs the slots in declared order.
QTEST_MAIN(RecoveryModelTest)
#include "recoverymodeltest.moc"

/*
 * Runs the TskAuto scanner end to end. initTestCase builds FAT12, FAT16, FAT32 and ext4 disk
 * images from source folders through TestImage and records each source file's SHA-256 under an
 * "image:path" key; single tests build more images and alter their bytes with ImagePatch or
 * debugfs. Each scan writes into a temporary working store through ScanCollector, whose target
 * receives the scanner's signals and keeps the opened and closed reports, the bursts and the
 * errors. checkReports matches those reports against expected rows and reads every stored copy
 * back. Other tests reach into a running scan by hooking debug lines, holding its thread,
 * detaching it or replacing its clock. The last group checks vault path rules, progress reports
 * and remaining-time text directly.
 */
#include "imagepatch.h"
#include "recoveryoptions.h"
#include "scancollector.h"
#include "signals.h"
#include "testimage.h"
#include "tskauto.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

typedef VYRRecover::TskAuto Scanner;

namespace {

typedef ScanCollector Collector;
typedef ScanCollector::Report Report;

// An empty filter keeps every file. vaults keeps the vault files, and together with a filter the
// two sets are joined, as the storesWantedFiles rows show.
VYRRecover::SharedOptions makeOptions(const QString &drive, const QStringList &filter = QStringList(),
                                      bool vaults = false)
{
    return ScanCollector::options(drive, filter, vaults);
}

void scanHere(const QSharedPointer<Scanner> &scanner)
{
    ScanCollector::scanHere(scanner);
}

QStringList filesBelow(const QString &folder)
{
    return ScanCollector::filesBelow(folder);
}

// A clock that moves on by a fixed step at every query.
struct SteppingClock
{
    // now moves before it is returned, so the first query reads step, not 0; queries counts every
    // call.
    qint64 now = 0;
    qint64 step = 1;
    qint64 queries = 0;
};

// The shared pointer lets the test read now and queries while the scanner uses its copy of the
// clock and after it is gone.
Scanner::Clock steppingClock(const std::shared_ptr<SteppingClock> &state)
{
    return [state] {
        ++state->queries;
        state->now += state->step;
        return state->now;
    };
}

// Calls debugHook with every debug line, on the thread that writes it.
std::function<void(const QString &)> debugHook;
// These two globals hold a single hook; DebugHook sets and clears them, so hooks cannot be nested.
QtMessageHandler previousHandler = nullptr;
// Debug lines go only to the hook and are not passed on, so they are not printed while a hook is
// installed; every other kind still reaches the previous handler.
void hookHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (debugHook)
        debugHook(text);
    if (type != QtDebugMsg && previousHandler)
        previousHandler(type, context, text);
}
// Installs the hook for its lifetime and restores the previous handler on destruction, also when a
// failed check returns early.
struct DebugHook
{
    explicit DebugHook(std::function<void(const QString &)> hook)
    {
        debugHook = std::move(hook);
        previousHandler = qInstallMessageHandler(hookHandler);
    }
    ~DebugHook()
    {
        qInstallMessageHandler(previousHandler);
        debugHook = nullptr;
    }
};

// Order counts: the i-th reports are compared field by field, and the first mismatch is logged
// before false is returned.
bool sameReports(const QList<Report> &a, const QList<Report> &b)
{
    if (a.size() != b.size()) {
        qWarning() << a.size() << "reports against" << b.size();
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].stored != b[i].stored || a[i].name != b[i].name || a[i].pathname != b[i].pathname
            || a[i].size != b[i].size || a[i].ctime != b[i].ctime) {
            qWarning() << "report" << i << "differs:" << a[i].stored << a[i].name << b[i].stored << b[i].name;
            return false;
        }
    }
    return true;
}

// A 32-character name, the length that restoreVaultFileName moves into a numbered vault folder; 31
// characters are left where they are.
const char vaultBlobName[] = "0123456789abcdef0123456789abcdef";

} // namespace

class TskAutoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void storesWantedFiles_data();
    void storesWantedFiles();
    void repairsFolderPathsOnExt4();
    void damagedInodeModeStillRecovered();
    void keepsCraftedPathsInsideRunFolder();
    void numbersNameClashes_data();
    void numbersNameClashes();
    void reportsFailedSizeCheck();

    void reportsMissingDevice();
    void reportsMissingFileSystem();
    void toldWhenNothingCouldBeListed_data();
    void toldWhenNothingCouldBeListed();
    void doesNothingWithoutRunFolder();
    void survivesScrambledMetadata_data();
    void survivesScrambledMetadata();

    void stopEndsWalkAtNextBlock();
    void storesEachCopyInItsFolderForOwnerOnly();
    void sendsFoundFilesAtDetach();
    void sendsSlowTrickleWithinTimeBound();
    void scansOnOwnThread();
    void currentScanStoppedOnlyOnScanThread();

    void vaultPaths_data();
    void vaultPaths();
    void restoresVaultNames_data();
    void restoresVaultNames();

    void progressReports_data();
    void progressReports();
    void timeText_data();
    void timeText();
    void progressOnRealScan_data();
    void progressOnRealScan();

private:
    QString fixture(const QString &name) const { return fixtures.filePath(name); }
    QString makeFatImage(const QString &name, int fatBits, int sizeMiB,
                         const QList<QPair<QString, QByteArray>> &files,
                         const QStringList &deleted = QStringList());
    bool checkReports(const Collector &collector, const QSharedPointer<Scanner> &scanner,
                      const QString &base, const QStringList &expected);

    QTemporaryDir fixtures;
    // Keyed by image name and source-relative path joined by a colon, e.g. "main:DCIM/PHOTO.JPG".
    QHash<QString, QByteArray> sourceHashes; // source path -> sha256
    QHash<int, QString> mainImages;          // FAT bits -> image
    QString ext4Image;
    QString progressImage;
    // Seconds since the epoch at the start, the reference for reported creation times.
    qint64 startSeconds = 0;
};

// Clears and rebuilds the source folder on every call, so calls that reuse a name ("clash",
// "scrambled") keep none of an earlier call's files. Entries ending in "/" become empty folders,
// and makeFat deletes the files named in deleted on the image. An empty return means failure, with
// the reason logged.
QString TskAutoTest::makeFatImage(const QString &name, int fatBits, int sizeMiB,
                                  const QList<QPair<QString, QByteArray>> &files, const QStringList &deleted)
{
    const QString source = fixture(name + QStringLiteral("-src"));
    QDir(source).removeRecursively();
    QDir().mkpath(source);
    for (const auto &file : files) {
        if (file.first.endsWith(QLatin1Char('/')))
            QDir().mkpath(source + QLatin1Char('/') + file.first);
        else if (!TestImage::writeFile(source + QLatin1Char('/') + file.first, file.second))
            return QString();
        // Folders get a key too, holding the hash of empty content.
        sourceHashes.insert(name + QLatin1Char(':') + file.first, TestImage::sha256(file.second));
    }
    const QString image = fixture(name + QStringLiteral(".img"));
    QString error;
    if (!TestImage::makeFat(image, fatBits, sizeMiB, source, deleted, &error)) {
        qWarning() << error;
        return QString();
    }
    return image;
}

void TskAutoTest::initTestCase()
{
    QVERIFY(fixtures.isValid());
    startSeconds = QDateTime::currentSecsSinceEpoch();

    const QList<QPair<QString, QByteArray>> mainFiles = {
        {QStringLiteral("photo.jpg"), TestImage::makeJpeg(64, 48)},
        {QStringLiteral("DCIM/PHOTO.JPG"), TestImage::makeJpeg(80, 60)},
        {QStringLiteral("archive.jpg.zip"), TestImage::randomBytes(3000, 1)},
        {QStringLiteral("README"), QByteArray("read me\n")},
        {QStringLiteral("notes.txt"), TestImage::randomBytes(700, 2)},
        {QStringLiteral("empty.jpg"), QByteArray()},
        {QStringLiteral("docs/deep/report.txt"), TestImage::randomBytes(9000, 3)},
        {QStringLiteral("docs/emptyfolder/"), QByteArray()},
        {QStringLiteral("deleted.jpg"), TestImage::randomBytes(100000, 4)},
        {QStringLiteral("Quillon Vault/config.dat"), TestImage::randomBytes(1500, 5)},
        {QStringLiteral("x/Quillon Vault/y/") + QLatin1String(vaultBlobName), TestImage::randomBytes(2048, 6)},
    };
    const QStringList mainDeleted = {QStringLiteral("deleted.jpg"), QStringLiteral("Quillon Vault/config.dat")};
    // Pairs of FAT bits and image size in MiB.
    const QList<QPair<int, int>> fatSizes = {{12, 8}, {16, 16}, {32, 64}};
    for (const auto &fat : fatSizes) {
        const QString image = makeFatImage(QStringLiteral("main"), fat.first, fat.second, mainFiles, mainDeleted);
        QVERIFY2(!image.isEmpty(), "FAT image");
        // makeFatImage always writes main.img, so each image is renamed before the next FAT size
        // overwrites it.
        const QString kept = fixture(QStringLiteral("main%1.img").arg(fat.first));
        QVERIFY(QFile::rename(image, kept));
        mainImages.insert(fat.first, kept);
    }

    // ext4: a tab in a folder name, a control character in a file name, and
    // a parent path of more than 259 bytes.
    const QString extSource = fixture(QStringLiteral("ext-src"));
    // 120 + 1 + 120 + 1 + 40 gives 282 characters of folder path.
    const QString longFolder = QString(120, QLatin1Char('a')) + QLatin1Char('/') + QString(120, QLatin1Char('b'))
                               + QLatin1Char('/') + QString(40, QLatin1Char('c'));
    // The name "c\x01" "d.txt" is split into two literals so that the hex escape ends after 01
    // instead of taking the d as one more hex digit.
    const QList<QPair<QString, QByteArray>> extFiles = {
        {QStringLiteral("ta\tb/f.txt"), TestImage::randomBytes(5000, 7)},
        {longFolder + QStringLiteral("/deep.txt"), TestImage::randomBytes(300, 8)},
        {QStringLiteral("top.txt"), TestImage::randomBytes(12000, 9)},
        {QStringLiteral("c\x01" "d.txt"), TestImage::randomBytes(400, 13)},
    };
    for (const auto &file : extFiles) {
        QVERIFY(TestImage::writeFile(extSource + QLatin1Char('/') + file.first, file.second));
        sourceHashes.insert(QStringLiteral("ext:") + file.first, TestImage::sha256(file.second));
    }
    ext4Image = fixture(QStringLiteral("ext.img"));
    QString error;
    QVERIFY2(TestImage::makeExt4(ext4Image, 16, extSource, &error), qPrintable(error));

    // a_big.bin is the first file the walk opens, as stopEndsWalkAtNextBlock expects, and its 6
    // MiB make up most of the data on the image.
    progressImage = makeFatImage(QStringLiteral("progress"), 32, 64,
                                 {{QStringLiteral("a_big.bin"), TestImage::randomBytes(6 * 1024 * 1024, 10)},
                                  {QStringLiteral("b.txt"), TestImage::randomBytes(1000, 11)},
                                  {QStringLiteral("c.txt"), TestImage::randomBytes(1000, 12)}});
    QVERIFY(!progressImage.isEmpty());
}

// expected: "folder path|reported name|source path" per file.
bool TskAutoTest::checkReports(const Collector &collector, const QSharedPointer<Scanner> &scanner,
                               const QString &base, const QStringList &expected)
{
    // Every copy must lie in base/<run uuid>/<folder path>, and every pathname must start with
    // "<run uuid>/".
    const QString runFolder = base + QLatin1Char('/') + scanner->runUuid() + QLatin1Char('/');
    const QRegularExpression uuidName(QStringLiteral("^\\{[0-9a-f-]{36}\\}$"));
    QStringList seen;
    for (const Report &report : collector.closed) {
        const QString prefix = scanner->runUuid() + QLatin1Char('/');
        if (!report.pathname.startsWith(prefix)) {
            qWarning() << "pathname without run folder" << report.pathname;
            return false;
        }
        const QString folder = report.pathname.mid(prefix.size());
        QString source;
        // A row matches on folder path and reported name. A report with no matching row is still
        // added to seen and fails the list comparison further down.
        for (const QString &row : expected) {
            const QStringList parts = row.split(QLatin1Char('|'));
            if (parts[0] == folder && parts[1] == report.name)
                source = parts[2];
        }
        seen << folder + QLatin1Char('|') + report.name;
        if (source.isEmpty())
            continue;
        // The copy's own file name must be a braced lowercase UUID directly inside its folder.
        if (!report.stored.startsWith(runFolder + folder)
            || !uuidName.match(report.stored.mid(runFolder.size() + folder.size())).hasMatch()) {
            qWarning() << "stored copy misplaced" << report.stored;
            return false;
        }
        // readContainer must open the copy with code 0, and the copy's length and SHA-256 must
        // equal the report's size and the source file's hash. The creation time may be at most two
        // days from the test's start.
        int code = -1;
        const QByteArray content = TestImage::readContainer(report.stored, &code);
        if (code != 0 || content.size() != report.size || TestImage::sha256(content) != sourceHashes.value(source)) {
            qWarning() << "content differs for" << source << code << content.size() << report.size;
            return false;
        }
        // Creation times as the file systems keep them (FAT: local time).
        if (qAbs(qint64(report.ctime) - startSeconds) > 2 * 86400) {
            qWarning() << "creation time" << report.ctime << "for" << source;
            return false;
        }
    }
    QStringList wanted;
    for (const QString &row : expected)
        wanted << row.section(QLatin1Char('|'), 0, 1);
    seen.sort();
    wanted.sort();
    if (seen != wanted) {
        qWarning() << "reported" << seen << "expected" << wanted;
        return false;
    }
    // Nothing but the reported copies may be left in the run folder.
    if (filesBelow(runFolder).size() != collector.closed.size()) {
        qWarning() << "run folder holds" << filesBelow(runFolder);
        return false;
    }
    return true;
}

void TskAutoTest::storesWantedFiles_data()
{
    QTest::addColumn<int>("fatBits");
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<bool>("vaults");
    QTest::addColumn<QStringList>("expected");

    const QString blob = QLatin1String(vaultBlobName);
    const QString photo = QStringLiteral("|photo.jpg|main:photo.jpg");
    const QString upperPhoto = QStringLiteral("DCIM/|PHOTO.JPG|main:DCIM/PHOTO.JPG");
    // Deleted FAT entries come back with their first character shown as "_", so deleted.jpg is
    // reported as _eleted.jpg.
    const QString deletedPhoto = QStringLiteral("|_eleted.jpg|main:deleted.jpg");
    const QString vaultConfig = QStringLiteral("Quillon Vault/|config.dat|main:Quillon Vault/config.dat");
    // In vault mode, a 32-character file anywhere below a vault folder is reported under "<vault
    // folder>/01/", and the deleted config.dat gets its full name back.
    const QString vaultBlob = QStringLiteral("Quillon Vault/01/|") + blob + QStringLiteral("|main:x/Quillon Vault/y/") + blob;
    // empty.jpg and the empty folder are missing from the full list, so a zero-length file and a
    // folder yield no report.
    const QStringList all = {
        photo, upperPhoto, deletedPhoto,
        QStringLiteral("|archive.jpg.zip|main:archive.jpg.zip"),
        QStringLiteral("|README|main:README"),
        QStringLiteral("|notes.txt|main:notes.txt"),
        QStringLiteral("docs/deep/|report.txt|main:docs/deep/report.txt"),
        QStringLiteral("Quillon Vault/|_onfig.dat|main:Quillon Vault/config.dat"),
        QStringLiteral("x/Quillon Vault/y/|") + blob + QStringLiteral("|main:x/Quillon Vault/y/") + blob,
    };
    for (int bits : {12, 16, 32})
        QTest::addRow("FAT%d, every file", bits) << bits << QStringList() << false << all;
    // Only the last suffix is compared, in any case: PHOTO.JPG matches and archive.jpg.zip does
    // not.
    QTest::newRow("suffix JPG in any case") << 32 << QStringList {QStringLiteral("JPG")} << false
                                            << QStringList {photo, upperPhoto, deletedPhoto};
    QTest::newRow("two suffixes") << 16 << QStringList {QStringLiteral("zip"), QStringLiteral("txt")} << false
                                  << QStringList {QStringLiteral("|archive.jpg.zip|main:archive.jpg.zip"),
                                                  QStringLiteral("|notes.txt|main:notes.txt"),
                                                  QStringLiteral("docs/deep/|report.txt|main:docs/deep/report.txt")};
    for (int bits : {12, 32})
        QTest::addRow("FAT%d, vault files only", bits) << bits << QStringList() << true
                                                     << QStringList {vaultConfig, vaultBlob};
    QTest::newRow("suffix and vaults") << 32 << QStringList {QStringLiteral("jpg")} << true
                                       << QStringList {photo, upperPhoto, deletedPhoto, vaultConfig, vaultBlob};
}

void TskAutoTest::storesWantedFiles()
{
    QFETCH(int, fatBits);
    QFETCH(QStringList, filter);
    QFETCH(bool, vaults);
    QFETCH(QStringList, expected);

    const QString image = mainImages.value(fatBits);
    const QByteArray imageHash = TestImage::fileSha256(image);
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image, filter, vaults), &collector.target, store.path()));
    scanHere(scanner);

    QVERIFY2(collector.errors.isEmpty(), qPrintable(collector.errors.join(QLatin1Char('\n'))));
    QVERIFY(checkReports(collector, scanner, store.path(), expected));
    // Every file that was opened was also closed.
    QCOMPARE(collector.opened.size(), collector.closed.size());
    // Only the run folder is made in the working store, and the drive stays as it was.
    QCOMPARE(QDir(store.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList {scanner->runUuid()});
    // The image hash is unchanged, so the scan wrote nothing to the drive.
    QCOMPARE(TestImage::fileSha256(image), imageHash);
}

void TskAutoTest::repairsFolderPathsOnExt4()
{
    const QByteArray imageHash = TestImage::fileSha256(ext4Image);
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(ext4Image), &collector.target, store.path()));
    scanHere(scanner);

    // 282 bytes of folder path, kept whole.
    const QString longFolder = QString(120, QLatin1Char('a')) + QLatin1Char('/') + QString(120, QLatin1Char('b'))
                               + QLatin1Char('/') + QString(40, QLatin1Char('c'));
    QVERIFY2(collector.errors.isEmpty(), qPrintable(collector.errors.join(QLatin1Char('\n'))));
    // Tab and control characters in names are stored as "$", and the 282-character folder path is
    // kept whole.
    QVERIFY(checkReports(collector, scanner, store.path(),
                         {QStringLiteral("ta$b/|f.txt|ext:ta\tb/f.txt"),
                          longFolder + QStringLiteral("/|deep.txt|ext:") + longFolder + QStringLiteral("/deep.txt"),
                          QStringLiteral("|top.txt|ext:top.txt"), QStringLiteral("|c$d.txt|ext:c\x01" "d.txt")}));
    QCOMPARE(TestImage::fileSha256(ext4Image), imageHash);
}

// An ext4 regular file whose mode bits now say FIFO keeps its size and
// data blocks: it is stored like any file, not passed over in silence.
void TskAutoTest::damagedInodeModeStillRecovered()
{
    const QString source = fixture(QStringLiteral("fifo-src"));
    const QByteArray photo = TestImage::makeJpeg(300, 200);
    QVERIFY(TestImage::writeFile(source + QStringLiteral("/DCIM/IMG_0001.JPG"), photo));
    QVERIFY(TestImage::writeFile(source + QStringLiteral("/DCIM/IMG_0002.JPG"), photo));
    const QString image = fixture(QStringLiteral("fifo.img"));
    QString error;
    QVERIFY2(TestImage::makeExt4(image, 8, source, &error), qPrintable(error));
    // sif sets the inode mode to 010644, the POSIX FIFO type bits with 0644 permissions, and
    // leaves the size and blocks as they are.
    QVERIFY2(TestImage::run(QStringLiteral("debugfs"),
                            {QStringLiteral("-w"), QStringLiteral("-R"),
                             QStringLiteral("sif /DCIM/IMG_0002.JPG mode 010644"), image},
                            &error),
             qPrintable(error));
    // This run's output comes back in error, which must show that the type is now FIFO.
    QVERIFY2(TestImage::run(QStringLiteral("debugfs"), {QStringLiteral("-R"), QStringLiteral("stat /DCIM/IMG_0002.JPG"), image},
                            &error),
             qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("Type: FIFO")), qPrintable(error));

    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, store.path()));
    scanHere(scanner);
    QVERIFY2(collector.errors.isEmpty(), qPrintable(collector.errors.join(QLatin1Char('\n'))));
    QStringList names;
    for (const Report &report : qAsConst(collector.closed)) {
        names << report.name;
        QCOMPARE(TestImage::readContainer(report.stored), photo);
    }
    names.sort();
    QCOMPARE(names, QStringList({"IMG_0001.JPG", "IMG_0002.JPG"}));
}

void TskAutoTest::keepsCraftedPathsInsideRunFolder()
{
    // ext4 keeps name bytes as they are: a "/" put into a folder name on the
    // image turns it into "../../esc" for The Sleuth Kit.
    const QString source = fixture(QStringLiteral("crafted-src"));
    // Each Q marks a place where a "/" is later patched into the name bytes on the image; both
    // strings have the same length, so the patch moves no other bytes.
    QVERIFY(TestImage::writeFile(source + QStringLiteral("/..Q..Qesc/f.txt"), TestImage::randomBytes(600, 60)));
    QVERIFY(TestImage::writeFile(source + QStringLiteral("/aQb.txt"), TestImage::randomBytes(700, 61)));
    // The hashes come from a second call with the same seeds, which relies on randomBytes giving
    // the same bytes for the same seed.
    sourceHashes.insert(QStringLiteral("crafted:f.txt"), TestImage::sha256(TestImage::randomBytes(600, 60)));
    sourceHashes.insert(QStringLiteral("crafted:aQb.txt"), TestImage::sha256(TestImage::randomBytes(700, 61)));
    const QString image = fixture(QStringLiteral("crafted.img"));
    QString error;
    QVERIFY2(TestImage::makeExt4(image, 16, source, &error), qPrintable(error));
    QVERIFY2(ImagePatch::replaceOnce(image, "..Q..Qesc", "../../esc", &error), qPrintable(error));
    QVERIFY2(ImagePatch::replaceOnce(image, "aQb.txt", "a/b.txt", &error), qPrintable(error));

    // The store sits one level down in outer, so any file written outside the store would show up
    // in outer's listing.
    QTemporaryDir outer;
    const QString base = outer.filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(base));
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, base));
    scanHere(scanner);

    // ".." parts become "$$" and a slash inside a name becomes "$", so both files stay inside the
    // run folder.
    QVERIFY(checkReports(collector, scanner, base,
                         {QStringLiteral("$$/$$/esc/|f.txt|crafted:f.txt"),
                          QStringLiteral("|a$b.txt|crafted:aQb.txt")}));
    QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {QStringLiteral("store")});
}

void TskAutoTest::numbersNameClashes_data()
{
    // Each row makes the listed folders, each holding a file, and then patches a file name on the
    // image so that it clashes with one of them. Short-name entries are 11 space-padded bytes and
    // long names are UTF-16, hence the two byte forms.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QByteArray>("entryName");
    QTest::addColumn<QByteArray>("renamedTo");
    QTest::addColumn<QString>("expectedName");

    // The file is made under another name and renamed on the image, so that
    // it ends up beside a folder of the same name.
    QTest::newRow("file beside folder") << QStringList {QStringLiteral("DCIM")} << QByteArray("DCIN       ")
                                        << QByteArray("DCIM       ") << QStringLiteral("DCIM(1)");
    // With DCIM(1) also taken, the next free number is 2.
    QTest::newRow("first number taken too") << QStringList {QStringLiteral("DCIM"), QStringLiteral("DCIM(1)")}
                                            << QByteArray("DCIN       ") << QByteArray("DCIM       ")
                                            << QStringLiteral("DCIM(2)");
    // The number goes before the first dot, so a clash with a.tar.gz gives a(1).tar.gz.
    QTest::newRow("number before all extensions")
        << QStringList {QStringLiteral("a.tar.gz")} << ImagePatch::utf16(QStringLiteral(".gy"))
        << ImagePatch::utf16(QStringLiteral(".gz")) << QStringLiteral("a(1).tar.gz");
}

void TskAutoTest::numbersNameClashes()
{
    QFETCH(QStringList, folders);
    QFETCH(QByteArray, entryName);
    QFETCH(QByteArray, renamedTo);
    QFETCH(QString, expectedName);

    // The file is made under the pre-patch name: DCIN for the 8.3 rows, a.tar.gy for the long-name
    // row.
    const QString fileName = entryName.startsWith("DCIN") ? QStringLiteral("DCIN") : QStringLiteral("a.tar.gy");
    const QByteArray content = TestImage::randomBytes(4000, 20);
    QList<QPair<QString, QByteArray>> files;
    for (const QString &folder : folders)
        files.append({folder + QStringLiteral("/inside.txt"), TestImage::randomBytes(100, 21)});
    files.append({fileName, content});
    const QString image = makeFatImage(QStringLiteral("clash"), 32, 64, files);
    QVERIFY(!image.isEmpty());
    QString error;
    QVERIFY2(ImagePatch::replaceOnce(image, entryName, renamedTo, &error), qPrintable(error));

    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, store.path()));
    scanHere(scanner);

    QStringList expected;
    for (const QString &folder : folders)
        expected << folder + QStringLiteral("/|inside.txt|clash:") + folder + QStringLiteral("/inside.txt");
    // The clashing file is expected at the root under its numbered name, and its hash is found
    // under the name it was made with.
    expected << QStringLiteral("|") + expectedName + QStringLiteral("|clash:") + fileName;
    QVERIFY(checkReports(collector, scanner, store.path(), expected));
}

void TskAutoTest::reportsFailedSizeCheck()
{
    // The entry claims more bytes than its cluster chain holds.
    const QString image = makeFatImage(QStringLiteral("size"), 32, 64,
                                       {{QStringLiteral("BIG.BIN"), TestImage::randomBytes(5000, 30)},
                                        {QStringLiteral("OK.TXT"), TestImage::randomBytes(800, 31)}});
    QVERIFY(!image.isEmpty());
    QString error;
    // Sets the size field of the BIG.BIN entry to 50000, while its clusters hold only 5000 bytes.
    QVERIFY2(ImagePatch::setFatEntrySize(image, "BIG     BIN", 50000, &error), qPrintable(error));

    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, store.path()));
    scanHere(scanner);

    // Both files are still reported. BIG.BIN keeps the claimed size but has no stored path, and no
    // partial copy of it is left.
    QCOMPARE(collector.closed.size(), 2);
    const Report &big = collector.closed[0].name == QLatin1String("BIG.BIN") ? collector.closed[0] : collector.closed[1];
    QCOMPARE(big.name, QStringLiteral("BIG.BIN"));
    QCOMPARE(big.size, 50000);
    QCOMPARE(big.pathname, scanner->runUuid() + QLatin1Char('/'));
    QVERIFY(big.stored.isEmpty());
    // Only the intact file is left in the run folder.
    const QStringList left = filesBelow(store.path());
    QCOMPARE(left.size(), 1);
    QCOMPARE(TestImage::sha256(TestImage::readContainer(left[0])), sourceHashes.value(QStringLiteral("size:OK.TXT")));
}

void TskAutoTest::reportsMissingDevice()
{
    QTemporaryDir store;
    Collector collector;
    const QString missing = fixture(QStringLiteral("no-such-device"));
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(missing), &collector.target, store.path()));
    scanHere(scanner);

    // Exactly one error, naming the device path.
    QCOMPARE(collector.errors.size(), 1);
    QVERIFY2(collector.errors[0].contains(missing), qPrintable(collector.errors[0]));
    QVERIFY(collector.closed.isEmpty());
}

void TskAutoTest::reportsMissingFileSystem()
{
    const QString image = fixture(QStringLiteral("nofs.img"));
    QVERIFY(TestImage::writeFile(image, QByteArray("no file system in here\n").repeated(40000)));
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, store.path()));
    scanHere(scanner);

    // The failed open goes through the error callback first, then the walk's end reports it.
    QCOMPARE(collector.errors.size(), 3);
    // Three errors in all: the same file-system text first and last, with the fixed walk message
    // between them.
    QCOMPARE(collector.errors[1], QStringLiteral("error during findfiles"));
    QVERIFY2(collector.errors[2].contains(QLatin1String("file system")), qPrintable(collector.errors[2]));
    QCOMPARE(collector.errors[0], collector.errors[2]);
    QVERIFY(collector.closed.isEmpty());
}

void TskAutoTest::toldWhenNothingCouldBeListed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("files");
    // The Sleuth Kit then lists only its orphan folder and reports no error.
    QTest::newRow("ext4 with damaged feature bytes") << "ext4" << true << 0;
    QTest::newRow("sound ext4") << "ext4" << false << 1;
    // An empty FAT volume lists nothing at all, and is no damage.
    QTest::newRow("empty FAT") << "fat" << false << 0;
}

void TskAutoTest::toldWhenNothingCouldBeListed()
{
    QFETCH(QString, kind);
    QFETCH(bool, damaged);
    QFETCH(int, files);
    // Spaces in the data tag become dashes, giving each row its own image and source folder names.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString image = fixture(QStringLiteral("listing-%1.img").arg(tag));
    const QString source = fixture(QStringLiteral("listing-source-%1").arg(tag));
    QVERIFY(QDir().mkpath(source));
    // The damaged ext4 row gets a file too, so it differs from the sound row only in the zeroed
    // bytes.
    if (files > 0 || damaged)
        QVERIFY(TestImage::writeFile(source + QStringLiteral("/DCIM/photo.jpg"), TestImage::makeJpeg(32, 24)));
    QString error;
    if (kind == QLatin1String("ext4"))
        QVERIFY2(TestImage::makeExt4(image, 8, source, &error), qPrintable(error));
    else
        QVERIFY2(TestImage::makeFat(image, 16, 32, source, {}, &error), qPrintable(error));
    if (damaged) {
        // The incompatible feature flags of the superblock (1024 bytes in, at 0x60).
        QFile file(image);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(1024 + 0x60));
        QCOMPARE(file.write(QByteArray(4, '\0')), qint64(4));
    }
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, store.path()));
    scanHere(scanner);

    // Only the damaged image gives an error; an empty FAT volume lists nothing and reports
    // nothing.
    QCOMPARE(collector.closed.size(), files);
    const QStringList expected = damaged ? QStringList{QStringLiteral("the file system looks damaged: nothing on it could be listed")}
                                         : QStringList();
    QCOMPARE(collector.errors, expected);
}

void TskAutoTest::doesNothingWithoutRunFolder()
{
    Collector collector;
    // The base folder does not exist. The scanner makes only the run folder inside it, so that
    // mkdir fails and nothing is created at all.
    const QString base = fixture(QStringLiteral("no-such-store"));
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(mainImages.value(32)), &collector.target, base));
    scanHere(scanner);
    // Told, so that a scan that can store nothing does not end in silence.
    QCOMPARE(collector.errors, QStringList{QStringLiteral("could not make the scan's folder in the working store: "
                                                          "No such file or directory")});
    QVERIFY(collector.opened.isEmpty());
    QVERIFY(!QFileInfo::exists(base));
}

void TskAutoTest::survivesScrambledMetadata_data()
{
    QTest::addColumn<int>("fatBits");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("region");
    // Three regions, each with seeds 1 to 3 on FAT32 and seed 4 on FAT12 and FAT16, make 15 rows.
    const QList<QPair<int, const char *>> regions = {{ImagePatch::FatsAndFolders, "tables and folders"},
                                                     {ImagePatch::FatsOnly, "tables"},
                                                     {ImagePatch::EntryFields, "entry sizes and clusters"}};
    for (const auto &region : regions) {
        for (quint32 seed : {1u, 2u, 3u})
            QTest::addRow("FAT32 %s, seed %u", region.second, seed) << 32 << seed << region.first;
        for (int bits : {12, 16})
            QTest::addRow("FAT%d %s", bits, region.second) << bits << 4u << region.first;
    }
}

void TskAutoTest::survivesScrambledMetadata()
{
    QFETCH(int, fatBits);
    QFETCH(quint32, seed);
    QFETCH(int, region);
    const QString image = makeFatImage(QStringLiteral("scrambled"), fatBits, fatBits == 32 ? 64 : 16,
                                       {{QStringLiteral("d1/d2/a.txt"), TestImage::randomBytes(3000, 50)},
                                        {QStringLiteral("d3/b.jpg"), TestImage::makeJpeg(40, 40)},
                                        {QStringLiteral("c.bin"), TestImage::randomBytes(20000, 51)}},
                                       {QStringLiteral("c.bin")});
    QVERIFY(!image.isEmpty());
    QString error;
    QVERIFY2(ImagePatch::scrambleFatMetadata(image, seed, ImagePatch::ScrambleRegion(region), &error),
             qPrintable(error));

    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(image), &collector.target, store.path()));
    scanHere(scanner);
    // Whatever was found, every stored copy is where its report says.
    for (const Report &report : collector.closed) {
        // Only consistency is checked: the scan must end, and every copy it names must exist.
        if (!report.stored.isEmpty())
            QVERIFY2(QFileInfo::exists(report.stored), qPrintable(report.stored));
    }
}

void TskAutoTest::stopEndsWalkAtNextBlock()
{
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(progressImage), &collector.target, store.path()));
    // This handler is connected on the collector's target, so detach runs inside the openFile
    // handler for a_big.bin, after that copy has started.
    QObject::connect(&collector.target, &VYRRecover::Signals::openFile, &collector.target,
                     [&](QString name) {
                         if (name == QLatin1String("a_big.bin"))
                             scanner->detach();
                     });
    QSignalSpy sinkOpened(scanner->sinkSignals(), &VYRRecover::Signals::openFile);
    QSignalSpy sinkClosed(scanner->sinkSignals(), &VYRRecover::Signals::closeFile);
    scanHere(scanner);

    // a_big.bin was the only file opened on the collector, and it was never closed there.
    QCOMPARE(collector.opened, QStringList {QStringLiteral("a_big.bin")});
    QVERIFY(collector.closed.isEmpty());
    QVERIFY(scanner->getStopProcessing());
    // After detach, the scanner's target is its sink, so later signals go there instead of to the
    // collector.
    QCOMPARE(scanner->target(), scanner->sinkSignals());
    // The walk went no further, and the partial copy is gone.
    QCOMPARE(sinkOpened.count(), 0);
    // At most one close may reach the sink, and only with an empty stored path, because the
    // partial copy is dropped.
    QVERIFY(sinkClosed.count() <= 1);
    if (sinkClosed.count() == 1)
        QVERIFY(sinkClosed.at(0).at(0).toString().isEmpty());
    QVERIFY(filesBelow(store.path()).isEmpty());
}

void TskAutoTest::storesEachCopyInItsFolderForOwnerOnly()
{
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(
        new Scanner(makeOptions(mainImages.value(32), QStringList(), true), &collector.target, store.path()));
    // Whatever the umask lets through, the copies are the owner's alone.
    const mode_t oldMask = ::umask(0);
    // With umask 0 nothing is masked from the mode the scanner asks for, so the 0600 checked below
    // is the scanner's own; the old mask is restored right after.
    scanHere(scanner);
    ::umask(oldMask);

    // Vault mode is on, so at least the two vault files must be stored.
    QVERIFY(collector.closed.size() >= 2);
    // Each burst's reports, in order and all of them, with the scan's end
    // (a burst that waited its time comes queued from the scan's timer).
    QTRY_VERIFY_WITH_TIMEOUT(sameReports(collector.burst, collector.closed), 30000);
    for (const Report &report : collector.closed) {
        QVERIFY2(!report.stored.isEmpty(), qPrintable(report.name));
        // Made in the folder of its path, vault paths repaired first.
        QCOMPARE(QFileInfo(report.stored).path(), store.path() + QLatin1Char('/') + report.pathname.chopped(1));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(report.stored).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), 0600);
    }
    QCOMPARE(filesBelow(store.path()).size(), collector.closed.size());
}

void TskAutoTest::sendsFoundFilesAtDetach()
{
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(mainImages.value(32)), &collector.target, store.path()));
    QSignalSpy sinkClosed(scanner->sinkSignals(), &VYRRecover::Signals::closeFile);
    int stored = 0;
    {
        // Cancel comes after the third copy is written, before its report.
        DebugHook hook([&](const QString &line) {
            // "succesfull" is the exact debug line written after each stored copy. On the third
            // one, the scanner is detached from inside its own thread, before that file's report.
            if (line == QLatin1String("succesfull") && ++stored == 3)
                scanner->detach();
        });
        scanHere(scanner);
    }

    QCOMPARE(stored, 3);
    // The files reported before Cancel reach the list, all of them.
    QCOMPARE(collector.closed.size(), 2);
    // The two earlier reports also reached the collector through its bursts.
    QTRY_VERIFY_WITH_TIMEOUT(sameReports(collector.burst, collector.closed), 30000);
    // The one reported after it is listed nowhere, so its copy is gone at once.
    QCOMPARE(sinkClosed.count(), 1);
    // The third report went to the sink with its stored path, and that copy must already be
    // deleted.
    const QString late = sinkClosed.at(0).at(0).toString();
    QVERIFY(!late.isEmpty());
    QVERIFY2(!QFileInfo::exists(late), qPrintable(late));
    QStringList listed;
    for (const Report &report : collector.closed)
        listed << report.stored;
    QStringList left = filesBelow(store.path());
    left.sort();
    listed.sort();
    // The store then holds exactly the copies the collector lists.
    QCOMPARE(left, listed);
}

void TskAutoTest::sendsSlowTrickleWithinTimeBound()
{
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(mainImages.value(32)), &collector.target, store.path()));
    // held tells the test that the scan has paused, and resume lets it go on. The hook runs on the
    // scan thread and blocks it for up to 120 s.
    QSemaphore held;
    QSemaphore resume;
    int started = 0;
    DebugHook hook([&](const QString &line) {
        // The scan waits before its fourth file until the test lets it go, as
    // for a drive that takes its time.
        if (line.startsWith(QLatin1String("Recover file with name: ")) && ++started == 4) {
            held.release();
            resume.tryAcquire(1, 120000);
        }
    });
    // The scan gets its own thread because the test thread must stay free: the bursts reach the
    // collector through its event loop while the QTRY macros wait.
    std::unique_ptr<QThread> thread(QThread::create([scanner] { ScanCollector::scanHere(scanner); }));
    // A failed check lets the scan go on and end before the thread goes.
    struct Release
    {
        // Runs on every way out of the test: it releases resume and joins the thread, so a failed
        // check cannot leave the scan thread blocked.
        QSemaphore &resume;
        std::unique_ptr<QThread> &thread;
        ~Release()
        {
            resume.release();
            thread->wait();
        }
    } release {resume, thread};
    thread->start();
    QVERIFY(held.tryAcquire(1, 120000));
    // Three files stored, the scan not over: they are listed all the same.
    QTRY_COMPARE_WITH_TIMEOUT(collector.burst.size(), 3, 30000);
    resume.release();
    QVERIFY(thread->wait(120000));
    // Nine reports for the FAT32 main image with no filter, the same nine rows as in
    // storesWantedFiles.
    QTRY_COMPARE_WITH_TIMEOUT(collector.closed.size(), 9, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(collector.burst.size() == 9, 30000);
    QVERIFY(sameReports(collector.burst, collector.closed));
}

void TskAutoTest::scansOnOwnThread()
{
    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(mainImages.value(32)), &collector.target, store.path()));
    QWeakPointer<Scanner> watch = scanner;
    // The thread binds the scanner as its current scanner before running it.
    std::unique_ptr<QThread> thread(QThread::create([scanner] {
        VYRRecover::setCurrentScanner(scanner);
        scanner->run();
    }));
    thread->start();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 120000);
    QVERIFY(thread->wait(60000));
    // Reports crossed to this thread as queued calls.
    QTRY_COMPARE_WITH_TIMEOUT(collector.closed.size(), 9, 30000);
    // Once both strong owners are gone, a null weak pointer shows that nothing else still holds
    // the scanner.
    thread.reset();
    scanner.reset();
    // The thread's binding was released when the thread ended.
    QVERIFY(watch.isNull());
}

void TskAutoTest::currentScanStoppedOnlyOnScanThread()
{
    QVERIFY(!currentScanStopped());
    QVERIFY(!VYRRecover::currentScanner());
    // A scanner with no drive, target or store, used only for its stop flag.
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(QString()), nullptr, QString()));
    VYRRecover::setCurrentScanner(scanner);
    QCOMPARE(VYRRecover::currentScanner(), scanner.data());
    QVERIFY(!currentScanStopped());
    scanner->detach();
    QVERIFY(currentScanStopped());

    bool elsewhere = true;
    // Another thread has no scanner bound, so it reads false although the scanner was detached.
    std::unique_ptr<QThread> other(QThread::create([&elsewhere] { elsewhere = currentScanStopped(); }));
    other->start();
    QVERIFY(other->wait(60000));
    QVERIFY(!elsewhere);

    VYRRecover::clearCurrentScanner();
    QVERIFY(!VYRRecover::currentScanner());
    QVERIFY(!currentScanStopped());
}

void TskAutoTest::vaultPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("vault");
    QTest::newRow("vault folder") << QStringLiteral("Quillon Vault/") << true;
    QTest::newRow("deep inside") << QStringLiteral("x/Varnel Settings/y/") << true;
    // Matching is a case-sensitive substring test on the whole path: a vault name inside a longer
    // folder name still counts, and the same name in other letters does not.
    QTest::newRow("part of a longer name") << QStringLiteral("old BrevantTessaly Vaults/") << true;
    QTest::newRow("other case") << QStringLiteral("quillon vault/") << false;
    QTest::newRow("ordinary") << QStringLiteral("DCIM/") << false;
    QTest::newRow("empty") << QString() << false;
}

void TskAutoTest::vaultPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, vault);
    QCOMPARE(Scanner::isVaultPath(path), vault);
}

void TskAutoTest::restoresVaultNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("restoredPath");
    QTest::addColumn<QString>("restoredName");

    const QString vault = QStringLiteral("a/Quillon Vault/b/");
    const QString blob = QLatin1String(vaultBlobName);
    // Six known vault file names, each found with its first character turned into "_". The rows
    // below show that only these whole names, in this case, are restored.
    const QStringList found = {QStringLiteral("_ersion.dat"), QStringLiteral("_onfig.dat"),
                               QStringLiteral("_eychain.dat"), QStringLiteral("_ndex.dat"),
                               QStringLiteral("_ault.ico"),    QStringLiteral("_esktop.ini")};
    const QStringList restored = {QStringLiteral("version.dat"), QStringLiteral("config.dat"),
                                  QStringLiteral("keychain.dat"), QStringLiteral("index.dat"),
                                  QStringLiteral("vault.ico"),    QStringLiteral("desktop.ini")};
    for (int i = 0; i < found.size(); ++i)
        QTest::newRow(qPrintable(found[i])) << vault << found[i] << vault << restored[i];
    QTest::newRow("other case stays") << vault << QStringLiteral("_ONFIG.DAT") << vault << QStringLiteral("_ONFIG.DAT");
    QTest::newRow("whole names only") << vault << QStringLiteral("x_onfig.dat") << vault << QStringLiteral("x_onfig.dat");
    // A 32-character name moves to "<vault folder>/01/", and the folders before the vault folder
    // are dropped.
    QTest::newRow("32 characters") << vault << blob << QStringLiteral("Quillon Vault/01/") << blob;
    // With two vault names in the path, the one that comes first in the scanner's own list is
    // used, not the one that comes first in the path.
    QTest::newRow("first vault folder in list order")
        << QStringLiteral("Varnel Vault/BrevantTessaly Settings/") << blob
        << QStringLiteral("BrevantTessaly Settings/01/") << blob;
    QTest::newRow("32 characters outside vaults") << QStringLiteral("DCIM/") << blob << QStringLiteral("DCIM/") << blob;
    QTest::newRow("31 characters") << vault << blob.left(31) << vault << blob.left(31);
}

void TskAutoTest::restoresVaultNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, restoredPath);
    QFETCH(QString, restoredName);
    Scanner::restoreVaultFileName(path, name);
    QCOMPARE(path, restoredPath);
    QCOMPARE(name, restoredName);
}

void TskAutoTest::progressReports_data()
{
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<double>>("percents");
    QTest::addColumn<QList<int>>("expectedProgress");
    QTest::addColumn<QStringList>("expectedTimes");

    // Each row gives the clock in milliseconds at each updateProgress call, the percentage passed,
    // and the expected progress values and time texts. Nothing is reported in the first 1000 ms,
    // and at most one report comes per second.
    QTest::newRow("median of five") << QList<qint64> {1001, 2002, 3003, 4004, 5005}
                                    << QList<double> {10, 50, 20, 40, 30} << QList<int> {10, 20, 30}
                                    << QStringList();
    QTest::newRow("median cut to whole number") << QList<qint64> {1001, 1001, 1001, 2002, 3003}
                                                << QList<double> {42.9, 42.9, 42.9, 0, 0}
                                                << QList<int> {42, 42, 42} << QStringList();
    QTest::newRow("nothing in the first second") << QList<qint64> {500, 1000, 1000, 1000}
                                                 << QList<double> {50, 50, 50, 50} << QList<int>()
                                                 << QStringList();
    QTest::newRow("at most one report a second")
        << QList<qint64> {1001, 1001, 1001, 1500, 2001, 2002} << QList<double> {50, 50, 50, 60, 60, 60}
        << QList<int> {50, 50} << QStringList();
    QTest::newRow("single low read kept out") << QList<qint64> {1001, 1001, 1001, 2002, 3003}
                                              << QList<double> {10, 20, 30, 40, 1} << QList<int> {10, 20, 20}
                                              << QStringList();
    QTest::newRow("no estimate at ten seconds") << QList<qint64> {10000, 10000, 10000}
                                                << QList<double> {50, 50, 50} << QList<int> {50} << QStringList();
    // At 11001 ms and 50%, the remaining time equals the elapsed time, 11 s, shown as "00:11". At
    // exactly 10000 ms no estimate is given.
    QTest::newRow("estimate after ten seconds")
        << QList<qint64> {10000, 10000, 10000, 11001} << QList<double> {50, 50, 50, 50} << QList<int> {50, 50}
        << QStringList {QStringLiteral("00:11")};
    QTest::newRow("60000 ms at 50") << QList<qint64> {60000, 60000, 60000} << QList<double> {50, 50, 50}
                                    << QList<int> {50} << QStringList {QStringLiteral("01:00")};
    // 3725 s elapsed at 50% leaves 3725 s, which is 1 h 2 min 5 s and is shown as 01:02:05.
    QTest::newRow("3725 s") << QList<qint64> {3725000, 3725000, 3725000} << QList<double> {50, 50, 50}
                            << QList<int> {50} << QStringList {QStringLiteral("01:02:05")};
    // 90000 s is 25 hours; the hour field wraps at 24, giving 01:00:00, and exactly 86400 s gives
    // 00:00.
    QTest::newRow("90000 s") << QList<qint64> {90000000, 90000000, 90000000} << QList<double> {50, 50, 50}
                             << QList<int> {50} << QStringList {QStringLiteral("01:00:00")};
    QTest::newRow("86400 s") << QList<qint64> {86400000, 86400000, 86400000} << QList<double> {50, 50, 50}
                             << QList<int> {50} << QStringList {QStringLiteral("00:00")};
}

void TskAutoTest::progressReports()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<double>, percents);
    QFETCH(QList<int>, expectedProgress);
    QFETCH(QStringList, expectedTimes);

    VYRRecover::Signals target;
    QList<int> progress;
    QStringList remaining;
    QObject::connect(&target, &VYRRecover::Signals::progress, &target, [&](int p) { progress << p; });
    QObject::connect(&target, &VYRRecover::Signals::timeRemaining, &target, [&](QString t) { remaining << t; });
    // No drive and no store: the scanner is used only for its progress code, driven by the
    // injected clock.
    Scanner scanner(makeOptions(QString()), &target, QString());
    qint64 now = 0;
    // The clock reads now by reference, so each loop step sets the time the next update sees.
    scanner.setClock([&now] { return now; });
    scanner.startProgress();
    for (int i = 0; i < times.size(); ++i) {
        now = times[i];
        scanner.updateProgress(percents[i]);
    }
    QCOMPARE(progress, expectedProgress);
    QCOMPARE(remaining, expectedTimes);
}

void TskAutoTest::timeText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Below an hour the text is minutes and seconds, and from an hour on the hours come first.
    // Whole days are dropped, so 86399 s is the largest time shown in full.
    QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00");
    QTest::newRow("59 s") << qint64(59) << QStringLiteral("00:59");
    QTest::newRow("one minute") << qint64(60) << QStringLiteral("01:00");
    QTest::newRow("one hour") << qint64(3600) << QStringLiteral("01:00:00");
    QTest::newRow("3725 s") << qint64(3725) << QStringLiteral("01:02:05");
    QTest::newRow("90000 s") << qint64(90000) << QStringLiteral("01:00:00");
    QTest::newRow("86400 s") << qint64(86400) << QStringLiteral("00:00");
    QTest::newRow("one second short of a day") << qint64(86399) << QStringLiteral("23:59:59");
}

void TskAutoTest::timeText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(Scanner::timeText(seconds), text);
}

void TskAutoTest::progressOnRealScan_data()
{
    QTest::addColumn<qint64>("scanMs");
    QTest::addColumn<bool>("estimates");
    QTest::newRow("ends within ten seconds") << qint64(9000) << false;
    QTest::newRow("runs a minute") << qint64(60000) << true;
}

void TskAutoTest::progressOnRealScan()
{
    QFETCH(qint64, scanMs);
    QFETCH(bool, estimates);

    // A first scan counts the clock queries, so that the second one can be
    // made to last scanMs on its clock.
    qint64 queries = 0;
    {
        // This first scan uses the default 1 ms step only to count how often the scanner reads its
        // clock.
        QTemporaryDir store;
        Collector collector;
        QSharedPointer<Scanner> scanner(new Scanner(makeOptions(progressImage), &collector.target, store.path()));
        auto counting = std::make_shared<SteppingClock>();
        scanner->setClock(steppingClock(counting));
        scanHere(scanner);
        QCOMPARE(collector.closed.size(), 3);
        queries = counting->queries;
    }
    // With over 50 reads, each step is under a fiftieth of scanMs: below 180 ms for 9000 and below
    // 1200 ms for 60000.
    QVERIFY2(queries > 50, qPrintable(QString::number(queries)));

    QTemporaryDir store;
    Collector collector;
    QSharedPointer<Scanner> scanner(new Scanner(makeOptions(progressImage), &collector.target, store.path()));
    auto clock = std::make_shared<SteppingClock>();
    // The same image reads the clock the same number of times, so the second scan's clock ends
    // near scanMs; for example, 300 reads over 60000 ms add 200 ms each.
    clock->step = scanMs / queries;
    scanner->setClock(steppingClock(clock));
    QList<qint64> progressAt; // scan time of each report
    QList<int> progress;
    QList<qint64> estimateAt;
    QObject::connect(&collector.target, &VYRRecover::Signals::progress, &collector.target, [&](int p) {
        // Records the clock value one step before the latest read as the time of the report.
        progressAt << clock->now - clock->step;
        progress << p;
    });
    QObject::connect(&collector.target, &VYRRecover::Signals::timeRemaining, &collector.target,
                     [&](QString) { estimateAt << clock->now - clock->step; });
    scanHere(scanner);

    QCOMPARE(collector.closed.size(), 3);
    // The last clock value lies within one step of scanMs.
    QVERIFY(clock->now - clock->step < scanMs + clock->step);
    QVERIFY(!progress.isEmpty());
    // There is no report in the first second of scan time.
    QVERIFY2(progressAt.first() > 1000, qPrintable(QString::number(progressAt.first())));
    // One report a second at most, and on this image (read front to back)
    // the percentage only rises.
    for (int i = 1; i < progressAt.size(); ++i) {
        // Reports are more than 1000 ms apart on the scan's own clock.
        QVERIFY(progressAt[i] - progressAt[i - 1] > 1000);
        QVERIFY(progress[i] >= progress[i - 1]);
    }
    QVERIFY(progress.first() >= 0 && progress.last() <= 100);
    // Only the minute-long scan gives estimates, and none of them comes before ten seconds.
    QCOMPARE(!estimateAt.isEmpty(), estimates);
    for (qint64 at : estimateAt)
        QVERIFY(at > 10000);
}

QTEST_GUILESS_MAIN(TskAutoTest)
#include "tskautotest.moc"

// What a scan tells about the files it could not read or store: the tally on
// its own, and real scans of a drive image cut short or gone during the scan,
// of one whose folders cannot be read, and of a working store that fills up.

#include "imagepatch.h"
#include "scancollector.h"
#include "scanerrortally.h"
#include "smalltmpfs.h"
#include "testimage.h"
#include "tskauto.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

// Each scan below builds one from options, the collector's signal target and a store path, and
// runs it on the test thread through ScanCollector::scanHere.
typedef VYRRecover::TskAuto Scanner;

namespace {
// Thirty files of 100 KiB make up the shared image; storeFillsUp expects every one of them to be
// opened.
const int fileCount = 30;
const int fileSize = 100 * 1024;

// Expected texts for store failures use the system's own wording, so they match whatever language
// the C library gives.
QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

class ScanErrorTallyTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void tally_data();
    void tally();
    void unreadableFoldersAreTold_data();
    void unreadableFoldersAreTold();
    void driveFailsDuringScan_data();
    void driveFailsDuringScan();
    void storeFillsUp_data();
    void storeFillsUp();

private:
    QString imageCopy(const QString &name);
    // Every stored copy holds the content of the file of its name.
    bool storedCopiesIntact(const ScanCollector &collector) const;

    QTemporaryDir work;
    QString image;
    QHash<QString, QByteArray> contents;
};

// File names are zero-padded to two digits, so i = 7 gives "F07.BIN", and each file's bytes use
// the seed i + 1. The contents table keeps them to check stored copies against.
void ScanErrorTallyTest::initTestCase()
{
    QVERIFY(work.isValid());
    const QString tree = work.filePath(QStringLiteral("tree"));
    for (int i = 0; i < fileCount; ++i) {
        const QString name = QStringLiteral("F%1.BIN").arg(i, 2, 10, QLatin1Char('0'));
        contents.insert(name, TestImage::randomBytes(fileSize, quint32(i + 1)));
        QVERIFY(TestImage::writeFile(tree + QLatin1Char('/') + name, contents.value(name)));
    }
    image = work.filePath(QStringLiteral("drive.img"));
    QString error;
    QVERIFY2(TestImage::makeFat(image, 32, 64, tree, {}, &error), qPrintable(error));
}

// Tests that damage a drive work on a copy so the shared image stays whole. The old copy is
// removed first because QFile::copy does not overwrite. Returns an empty string if the copy fails.
QString ScanErrorTallyTest::imageCopy(const QString &name)
{
    const QString copy = work.filePath(name);
    QFile::remove(copy);
    return QFile::copy(image, copy) ? copy : QString();
}

// A report with no stored path counts as damaged. So does a name missing from contents, since it
// compares against an empty array.
bool ScanErrorTallyTest::storedCopiesIntact(const ScanCollector &collector) const
{
    for (const ScanCollector::Report &report : collector.closed) {
        if (report.stored.isEmpty() || TestImage::readContainer(report.stored) != contents.value(report.name)) {
            qWarning() << "stored copy of" << report.name << "differs";
            return false;
        }
    }
    return true;
}

void ScanErrorTallyTest::tally_data()
{
    // Failures, one per row: "r" a read failure, "s<errno>" a store failure,
    // "f" a folder whose entries could not be read.
    QTest::addColumn<QStringList>("failures");
    // toldAtOnce holds the messages the tally returns at the moment of each failure. summary holds
    // what summary() gives at the end, one line per kind.
    QTest::addColumn<QStringList>("toldAtOnce");
    QTest::addColumn<QStringList>("summary");
    const QString full = systemText(ENOSPC);
    QTest::newRow("nothing failed") << QStringList() << QStringList() << QStringList();
    QTest::newRow("one read failure")
        << QStringList{"r"} << QStringList{"could not read \"DCIM/f0\" from the drive: bad block"}
        << QStringList{"1 file could not be read from the drive"};
    // Trace: r, s ENOSPC, r, s EDQUOT, r. Only the first read and the first store failure are
    // told. EDQUOT is counted together with ENOSPC, so the summary gives 3 unread files and 2
    // unstored ones under "disk full", in the order each kind first failed.
    QTest::newRow("each kind told once, then counted")
        << QStringList{"r", QStringLiteral("s%1").arg(ENOSPC), "r", QStringLiteral("s%1").arg(EDQUOT), "r"}
        << QStringList{"could not read \"DCIM/f0\" from the drive: bad block",
                       "could not store \"DCIM/f1\": " + full}
        << QStringList{"3 files could not be read from the drive", "2 files could not be stored: disk full"};
    // EIO is not disk full, so its first failure is told as well and each kind is counted once.
    QTest::newRow("another store error is a kind of its own")
        << QStringList{QStringLiteral("s%1").arg(EIO), QStringLiteral("s%1").arg(ENOSPC)}
        << QStringList{"could not store \"DCIM/f0\": " + systemText(EIO),
                       "could not store \"DCIM/f1\": " + full}
        << QStringList{"1 file could not be stored: " + systemText(EIO), "1 file could not be stored: disk full"};
    // f, r, f, f: the first folder and the first file are told. The summary then counts 3 folders
    // and 1 file.
    QTest::newRow("folders are a kind of their own")
        << QStringList{"f", "r", "f", "f"}
        << QStringList{"could not read the folder \"DCIM/f0/\" from the drive, so the files in it are missing: bad block",
                       "could not read \"DCIM/f1\" from the drive: bad block"}
        << QStringList{"3 folders could not be read from the drive; the files in them are missing",
                       "1 file could not be read from the drive"};
}

void ScanErrorTallyTest::tally()
{
    QFETCH(QStringList, failures);
    QFETCH(QStringList, toldAtOnce);
    QFETCH(QStringList, summary);
    ScanErrorTally tally;
    QStringList told;
    for (int i = 0; i < failures.size(); ++i) {
        // The index names the file, which is why the told texts above mention DCIM/f0 or DCIM/f1.
        const QString file = QStringLiteral("DCIM/f%1").arg(i);
        // The letter picks the call. Folders get a trailing slash. For an "s" row, the digits
        // after the letter are passed as the errno.
        const QString text = failures[i] == QLatin1String("r")   ? tally.readFailed(file, QStringLiteral("bad block"))
                             : failures[i] == QLatin1String("f") ? tally.folderFailed(file + QLatin1Char('/'), QStringLiteral("bad block"))
                                                                 : tally.storeFailed(file, failures[i].mid(1).toInt());
        // A failure of a kind already told returns an empty text and is only counted.
        if (!text.isEmpty())
            told << text;
    }
    QCOMPARE(told, toldAtOnce);
    QCOMPARE(tally.summary(), summary);
}

void ScanErrorTallyTest::unreadableFoldersAreTold_data()
{
    // FAT short names are 11 bytes padded with spaces, so "DCIM" is followed by seven spaces.
    QTest::addColumn<QStringList>("unreadable"); // short names of the folders made unreadable
    QTest::addColumn<QStringList>("told");       // their paths, as the scan tells them
    QTest::newRow("one folder") << QStringList{"DCIM       "} << QStringList{"DCIM/"};
    QTest::newRow("two folders, one inside a readable one")
        << QStringList{"DCIM       ", "INNER      "} << QStringList{"DCIM/", "OTHER/INNER/"};
}

void ScanErrorTallyTest::unreadableFoldersAreTold()
{
    QFETCH(QStringList, unreadable);
    QFETCH(QStringList, told);
    // A drive that fails where its folders lie: they are listed, their entries are not.
    const QString tree = work.filePath(QStringLiteral("folders"));
    QDir(tree).removeRecursively();
    // Twenty-one files per folder, each 1000 bytes, seeded from 100 upward.
    const int perFolder = 21;
    for (int i = 0; i < perFolder; ++i) {
        const QByteArray content = TestImage::randomBytes(1000, quint32(100 + i));
        QVERIFY(TestImage::writeFile(tree + QStringLiteral("/DCIM/P%1.JPG").arg(i), content));
        QVERIFY(TestImage::writeFile(tree + QStringLiteral("/OTHER/INNER/I%1.BIN").arg(i), content));
    }
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/OTHER/KEPT.BIN"), "kept"));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/TOP.TXT"), "top"));
    const QString drive = work.filePath(QStringLiteral("folders.img"));
    QString error;
    QVERIFY2(TestImage::makeFat(drive, 16, 32, tree, {}, &error), qPrintable(error));
    for (const QString &name : unreadable)
        QVERIFY2(ImagePatch::setFatEntryCluster(drive, name.toLatin1(), 12000, &error), qPrintable(error));
    // The image ends at exactly 16 MiB, whatever size makeFat left it.
    QVERIFY(QFile::resize(drive, 16 * 1024 * 1024));

    QTemporaryDir store;
    ScanCollector collector;
    QSharedPointer<Scanner> scanner(new Scanner(ScanCollector::options(drive), &collector.target, store.path()));
    ScanCollector::scanHere(scanner);

    QStringList found;
    // The part of pathname before the first slash is dropped, then the name is appended, giving
    // paths such as "OTHER/KEPT.BIN".
    for (const ScanCollector::Report &report : qAsConst(collector.closed))
        found << report.pathname.section(QLatin1Char('/'), 1) + report.name;
    found.sort();
    QStringList expectedFound{QStringLiteral("TOP.TXT")};
    // With only DCIM unreadable, the 21 INNER files are found. With INNER also unreadable they are
    // missing, while KEPT.BIN beside it is still found.
    if (unreadable.size() == 1) {
        for (int i = 0; i < perFolder; ++i)
            expectedFound << QStringLiteral("OTHER/INNER/I%1.BIN").arg(i);
    }
    expectedFound << QStringLiteral("OTHER/KEPT.BIN");
    expectedFound.sort();
    QCOMPARE(found, expectedFound);

    // The first folder with its path, then the count.
    QCOMPARE(collector.errors.size(), 2);
    const QString prefix =
        QStringLiteral("could not read the folder \"%1\" from the drive, so the files in it are missing: ").arg(told.first());
    // A reason must follow the prefix, so the message cannot end right after the colon.
    QVERIFY2(collector.errors[0].startsWith(prefix) && collector.errors[0].size() > prefix.size(),
             qPrintable(collector.errors[0]));
    // The second line counts every unreadable folder: two folders give "2 folders".
    QCOMPARE(collector.errors[1], (told.size() == 1 ? QStringLiteral("1 folder") : QStringLiteral("%1 folders").arg(told.size()))
                                      + QStringLiteral(" could not be read from the drive; the files in them are missing"));
}

void ScanErrorTallyTest::driveFailsDuringScan_data()
{
    // atFile is the count of opened files at which the image is cut to cutTo bytes. gone marks the
    // case where nothing of the drive is left.
    QTest::addColumn<int>("atFile");
    QTest::addColumn<qint64>("cutTo");
    QTest::addColumn<bool>("gone");
    // The files beyond the cut cannot be read; the scan goes on with the rest.
    QTest::newRow("image cut short") << 8 << qint64(2) * 1024 * 1024 << false;
    // Not even the first sector comes any more: the scan ends at once.
    QTest::newRow("drive gone") << 3 << qint64(0) << true;
}

void ScanErrorTallyTest::driveFailsDuringScan()
{
    QFETCH(int, atFile);
    QFETCH(qint64, cutTo);
    QFETCH(bool, gone);
    const QString drive = imageCopy(QStringLiteral("failing.img"));
    QVERIFY(!drive.isEmpty());
    QTemporaryDir store;
    ScanCollector collector;
    int opened = 0;
    // The scan runs on this thread, so the cut comes at a fixed point of it.
    QObject::connect(&collector.target, &VYRRecover::Signals::openFile, &collector.target, [&] {
        if (++opened == atFile)
            QFile::resize(drive, cutTo);
    });
    QSharedPointer<Scanner> scanner(new Scanner(ScanCollector::options(drive), &collector.target, store.path()));
    ScanCollector::scanHere(scanner);

    // Every file that was opened and not reported is one that could not be read.
    const int lost = collector.opened.size() - collector.closed.size();
    QVERIFY2(lost > 0, qPrintable(collector.errors.join(QLatin1Char('\n'))));
    QStringList expected;
    // When the drive is gone, only the file open at the cut is lost, and the scan stops before all
    // 30 files are opened.
    if (gone) {
        expected << QStringLiteral("the drive stopped answering: it gives no data");
        QCOMPARE(lost, 1);
        QVERIFY(collector.opened.size() < fileCount);
    } else {
        // When the image is cut short, every file before the cut one is still reported.
        QVERIFY(collector.closed.size() >= atFile - 1);
    }
    // Index 1 skips the drive-gone line when there is one. value() gives an empty string out of
    // range, so a missing message fails the startsWith check.
    const QString unread = collector.errors.value(expected.size());
    const QString name = unread.section(QLatin1Char('"'), 1, 1);
    QVERIFY2(unread.startsWith(QStringLiteral("could not read \"%1\" from the drive: ").arg(name)), qPrintable(unread));
    // With the reason: a short read leaves The Sleuth Kit no text of its own.
    const QString prefix = QStringLiteral("could not read \"%1\" from the drive: ").arg(name);
    QVERIFY2(!unread.mid(prefix.size()).trimmed().isEmpty(), qPrintable(unread));
    QVERIFY(collector.opened.contains(name));
    // Expected order: the optional drive-gone line, the first unread file, then the count. For
    // example, lost = 3 gives "3 files could not be read from the drive".
    expected << unread
             << (lost == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(lost))
                    + QStringLiteral(" could not be read from the drive");
    QCOMPARE(collector.errors, expected);
    QVERIFY(storedCopiesIntact(collector));
    // One file in the store per reported file: lost files leave nothing behind.
    QCOMPARE(ScanCollector::filesBelow(store.path()).size(), collector.closed.size());
}

void ScanErrorTallyTest::storeFillsUp_data()
{
    QTest::addColumn<int>("sizeKiB");
    QTest::addColumn<int>("inodes");
    QTest::addColumn<bool>("noRunFolder");
    // 512 KiB cannot hold thirty 100 KiB files. The next row has room for the data but only six
    // inodes. The last row's single inode leaves no room even for the scan's folder.
    QTest::newRow("out of space") << 512 << 1000 << false;
    QTest::newRow("out of inodes") << 8192 << 6 << false;
    QTest::newRow("not even the run folder") << 8192 << 1 << true;
}

void ScanErrorTallyTest::storeFillsUp()
{
    QFETCH(int, sizeKiB);
    QFETCH(int, inodes);
    QFETCH(bool, noRunFolder);
    SmallTmpfs store(sizeKiB, inodes);
    // Where the small store cannot be mounted, the test is skipped and shows the mount's error.
    if (!store.mounted())
        QSKIP(qPrintable(store.error()));
    ScanCollector collector;
    QSharedPointer<Scanner> scanner(new Scanner(ScanCollector::options(image), &collector.target, store.path()));
    ScanCollector::scanHere(scanner);

    const QString full = systemText(ENOSPC);
    // If the scan's folder cannot be made, that one error is all that is told and no file is
    // opened.
    if (noRunFolder) {
        QCOMPARE(collector.errors,
                 QStringList{QStringLiteral("could not make the scan's folder in the working store: ") + full});
        QVERIFY(collector.opened.isEmpty());
        return;
    }
    // Every file was tried; the ones that did not fit are counted.
    QCOMPARE(collector.opened.size(), fileCount);
    const int lost = fileCount - collector.closed.size();
    QVERIFY(lost > 0 && collector.closed.size() > 0);
    // Exactly two lines: the first store failure with the system's text, then the summary, which
    // says "disk full" for ENOSPC.
    QCOMPARE(collector.errors.size(), 2);
    const QString name = collector.errors[0].section(QLatin1Char('"'), 1, 1);
    QVERIFY(collector.opened.contains(name));
    QCOMPARE(collector.errors[0], QStringLiteral("could not store \"%1\": %2").arg(name, full));
    QCOMPARE(collector.errors[1], QStringLiteral("%1 files could not be stored: disk full").arg(lost));
    QVERIFY(storedCopiesIntact(collector));
    // Nothing half-written is left.
    QCOMPARE(ScanCollector::filesBelow(store.path()).size(), collector.closed.size());
}

QTEST_GUILESS_MAIN(ScanErrorTallyTest)
#include "scanerrortallytest.moc"

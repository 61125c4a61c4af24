/*
 * Checks ZipValidator's verdicts on ZIP archives built by Python's zipfile module or the zip
 * command. Each archive is stored through the fixture's container writer under a numbered name in
 * a temporary directory. Many rows patch chosen little-endian header fields with le and putLe32,
 * so that one feature, one damage or one ZIP64 mark is tested on its own. The expected verdicts
 * are 0 for a sound archive, 1 for damaged or unreadable input, and 2 where the validator gives up
 * as unknown. Further tests cover the record signature table, ZipReadState's field reads, and
 * giving up when the scan, the entry check or the pipeline job is stopped.
 */
#include "filevalidity.h"
#include "zipreadstate.h"
#include "zipvalidator.h"

#include "filecheckfixture.h"
#include "orderedpipeline.h"
#include "recoveryoptions.h"
#include "scanstop.h"
#include "signals.h"
#include "testimage.h"
#include "tskauto.h"

#include <QDir>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {
// One entry written without compression, so its data bytes appear in the file as written and a
// single one can be altered directly.
const char *const storedScript = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:
    z.writestr('plain.txt', 'stored text, ' * 40)
)";

// Written to a stream that can't seek back: sizes go to data descriptors.
const char *const descriptorScript = R"(
import sys, io, zipfile
class Forward(io.RawIOBase):
    def __init__(self, f): self.f = f
    def writable(self): return True
    def seekable(self): return False
    def write(self, b): return self.f.write(b)
with open(sys.argv[1], 'wb') as f:
    with zipfile.ZipFile(Forward(f), 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('a.txt', 'streamed ' * 100)
)";

// An archive with no entries consists only of the end of central directory record, 22 bytes as
// archives_data checks.
const char *const endRecordScript = R"(
import sys, zipfile
zipfile.ZipFile(sys.argv[1], 'w').close()
)";

// Ten comment bytes follow the end record, giving 32 bytes in all.
const char *const commentScript = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.comment = b'0123456789'
)";

// An empty entry compressed with deflate still has a compressed size of 2 against an uncompressed
// size of 0, as archives_data checks.
const char *const emptyDeflatedScript = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('empty.txt', '', zipfile.ZIP_DEFLATED)
)";

// Entries as usual; a record count limit of 0 makes zipfile end the archive
// with the ZIP64 end record and locator.
const char *const zip64Script = R"(
import sys, zipfile
zipfile.ZIP_FILECOUNT_LIMIT = 0
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('a.txt', 'zip64 ' * 100)
)";

// zipfile writes the local header with sizes of 0xFFFFFFFF and the real
// ones in a ZIP64 block of the extra field.
const char *const forcedZip64Script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('a.txt', 'w', force_zip64=True) as f:
        f.write(b'zip64 entry ' * 50)
)";

// Writes compression method 12 into the local header, a method the rows expect the validator not
// to decide on.
const char *const bzip2Script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_BZIP2) as z:
    z.writestr('a.txt', 'bzip2 ' * 100)
)";

// The first entry carries an extra field (a timestamp block), so that a
// cut can also fall inside one.
const char *const smallScript = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    info = zipfile.ZipInfo('s.txt')
    info.extra = b'UT\x05\x00\x01\x00\x00\x00\x60'
    z.writestr(info, 'stored part ' * 4, zipfile.ZIP_STORED)
    z.writestr('d.txt', 'deflated part ' * 20, zipfile.ZIP_DEFLATED)
    z.comment = b'note'
)";

// Unlike smallScript, the first entry here is deflated, so the entry check runs over compressed
// data.
const char *const deflatedFirstScript = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('d.txt', 'deflated part ' * 20, zipfile.ZIP_DEFLATED)
)";

// Reads size bytes at offset at as a little-endian unsigned number, folding from the highest byte
// down; the bytes 01 02 give 0x0201. The caller keeps at + size within bytes and size at most 4.
quint32 le(const QByteArray &bytes, int at, int size)
{
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | quint8(bytes.at(at + i));
    return v;
}

// Overwrites four bytes at offset at with v, lowest byte first, the inverse of le(bytes, at, 4).
void putLe32(QByteArray &bytes, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

// Offset of the first entry's data in an archive that starts with a local header.
int firstDataOffset(const QByteArray &zip)
{
    // A local header is 30 fixed bytes, then the name (length at offset 26), then the extra field
    // (length at 28). For smallScript's first entry, the name s.txt (5) plus 9 extra bytes gives
    // 30 + 14 = 44.
    return 30 + int(le(zip, 26, 2) + le(zip, 28, 2));
}
} // namespace

// Slots run in declaration order after initTestCase, and all of them share one temporary directory
// and one running counter for stored file names.
class ZipValidatorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void archives_data();
    void archives();
    void zipCommandArchives_data();
    void zipCommandArchives();
    void cutAnywhere();
    void unopenableCopy_data();
    void unopenableCopy();
    void recordTable();
    void readField();
    void stoppedScanGivesUp();
    void stoppedEntryCheckGivesUp_data();
    void stoppedEntryCheckGivesUp();
    void droppedCheckGivesUp();

private:
    // store writes bytes as a container file and returns its path; python runs a generator script
    // and returns the archive it wrote.
    QString store(const QByteArray &content);
    QByteArray python(const QString &script);

    // Removed with its contents when the test object is destroyed; the python scripts also run
    // against this path.
    QTemporaryDir workDir;
    QDir workingStore;
    // Incremented before use, so stored files are named 1, 2, 3 and so on, and never overwrite
    // each other within a run.
    int counter = 0;
};

void ZipValidatorTest::initTestCase()
{
    QVERIFY(workDir.isValid());
    // Every stored archive lands in store/run, so the directory must exist before any test stores
    // one.
    QVERIFY(QDir(workDir.path()).mkpath("store/run"));
    workingStore = QDir(workDir.filePath("store/run"));
}

QString ZipValidatorTest::store(const QByteArray &content)
{
    // Returns an empty string if the container write fails; archives checks for that, while other
    // callers pass the path straight to validate.
    const QString path = workingStore.filePath(QString::number(++counter));
    if (!FileCheckFixture::writeContainer(path, content))
        return QString();
    return path;
}

QByteArray ZipValidatorTest::python(const QString &script)
{
    QString error;
    // An empty result means the script failed; the warning carries its error so a failing row
    // shows why, and callers then get an empty array.
    const QByteArray bytes = FileCheckFixture::buildWithPython(script, workDir.path(), &error);
    if (bytes.isEmpty())
        qWarning() << "python:" << error;
    return bytes;
}

void ZipValidatorTest::archives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("verdict");

    // The fixture's document archive is the base for most of the damaged copies; its first entry
    // must be deflated so that the changed bytes below fall inside a compressed stream.
    const QByteArray document = python(FileCheckFixture::documentZipScript());
    QVERIFY(document.startsWith("PK\x03\x04"));
    QCOMPARE(le(document, 8, 2), 8u); // the first entry is deflated
    QTest::newRow("deflated and stored entries") << document << 0;

    const int data = firstDataOffset(document);
    const quint32 compressed = le(document, 18, 4);
    // Four positions inside the first entry's compressed data, from its first byte to three before
    // its end; each copy flips the 0x24 bits of one byte and must be reported damaged.
    for (const int at : {0, int(compressed / 3), int(compressed / 2), int(compressed) - 3}) {
        QByteArray changed = document;
        changed[data + at] = char(changed.at(data + at) ^ 0x24);
        QTest::newRow(qPrintable(QStringLiteral("deflated byte %1 changed").arg(at))) << changed << 1;
    }
    // Method 0 means stored; changing a data byte leaves every header intact, so only the check of
    // the data can catch it.
    QByteArray stored = python(storedScript);
    QCOMPARE(le(stored, 8, 2), 0u);
    QTest::newRow("stored entry") << stored << 0;
    stored[firstDataOffset(stored) + 10] = 'X';
    QTest::newRow("stored byte changed") << stored << 1;

    // Trailing bytes after the end record: plain text or a lone PK gives 1, while 12 bytes
    // starting with the data descriptor signature give 2.
    QTest::newRow("stray bytes after the end record") << document + QByteArray("garbage!") << 1;
    QTest::newRow("stray PK record after the end record") << document + QByteArray("PK\x07\x08\0\0\0\0\0\0\0\0", 12)
                                                           << 2;
    QTest::newRow("two stray bytes after the end record") << document + QByteArray("PK") << 1;

    // Flag bit 3 means the sizes and CRC follow the data in a data descriptor.
    const QByteArray descriptor = python(descriptorScript);
    QVERIFY(le(descriptor, 6, 2) & 0x8);
    QTest::newRow("data descriptor") << descriptor << 2;

    // Setting flag bit 0 (encryption) on a plain stored entry, or bit 11 (bit 3 of byte 7, the
    // UTF-8 name flag), gives 2; bits 1 and 2, the deflate options, leave the verdict at 0.
    QByteArray encrypted = python(storedScript);
    encrypted[6] = char(encrypted.at(6) | 0x1);
    QTest::newRow("encryption flag alone") << encrypted << 2;
    QByteArray utf8Names = python(storedScript);
    utf8Names[7] = char(utf8Names.at(7) | 0x8);
    QTest::newRow("UTF-8 name flag") << utf8Names << 2;
    QByteArray deflateOptions = document;
    deflateOptions[6] = char(deflateOptions.at(6) | 0x6);
    QTest::newRow("deflate option bits") << deflateOptions << 0;

    // 22 bytes is the end record with no comment; keeping 28 of the commented archive's 32 bytes
    // leaves 6 of its 10 comment bytes.
    const QByteArray endRecord = python(endRecordScript);
    QCOMPARE(endRecord.size(), 22);
    QTest::newRow("end record alone") << endRecord << 0;
    const QByteArray comment = python(commentScript);
    QCOMPARE(comment.size(), 32);
    QTest::newRow("end record with a 10-byte comment") << comment << 0;
    QTest::newRow("end record, comment cut short") << comment.left(28) << 1;

    // Header patches on the deflated entry: offset 18 is the compressed size, 22 the uncompressed
    // size and 14 the CRC-32. A halved compressed size gives 2, while an uncompressed size one
    // larger or a CRC with its low bit flipped gives 1.
    QByteArray tooSmall = document;
    putLe32(tooSmall, 18, compressed / 2);
    QTest::newRow("compressed size too small") << tooSmall << 2;
    QByteArray lengthDiffers = document;
    putLe32(lengthDiffers, 22, le(document, 22, 4) + 1);
    QTest::newRow("uncompressed size differs") << lengthDiffers << 1;
    QByteArray crcDiffers = document;
    putLe32(crcDiffers, 14, le(document, 14, 4) ^ 1);
    QTest::newRow("CRC-32 differs") << crcDiffers << 1;

    // The checks pin the header values this row relies on: deflate method, 2 compressed bytes, 0
    // uncompressed; the row expects 1.
    const QByteArray emptyDeflated = python(emptyDeflatedScript);
    QCOMPARE(le(emptyDeflated, 8, 2), 8u);
    QCOMPARE(le(emptyDeflated, 18, 4), 2u);
    QCOMPARE(le(emptyDeflated, 22, 4), 0u);
    QTest::newRow("deflated empty entry") << emptyDeflated << 1;

    // Only the end of this archive uses ZIP64; the check at offset 18 confirms that the local
    // header keeps a 32-bit size.
    const QByteArray zip64 = python(zip64Script);
    QVERIFY(zip64.contains("PK\x06\x06"));
    QCOMPARE(le(zip64, 18, 4) == 0xFFFFFFFF, false); // entries stay plain
    QTest::newRow("ZIP64 end record") << zip64 << 2;

    // Any ZIP64 mark gives unknown, wherever the walk meets it first.
    const QByteArray forced = python(forcedZip64Script);
    QCOMPARE(le(forced, 18, 4), 0xFFFFFFFFu);
    QTest::newRow("ZIP64 sizes in the local header") << forced << 2;
    // Copies the real sizes from the ZIP64 extra block into the 32-bit header fields, which leaves
    // the block as the only ZIP64 mark. The block starts after the 30-byte header and the name and
    // has header ID 1; its 8-byte uncompressed size sits at +4 and its compressed size at +12, and
    // le takes their low four bytes.
    QByteArray blockOnly = forced;
    const int block = 30 + int(le(forced, 26, 2));
    QCOMPARE(le(forced, block, 2), 1u);
    putLe32(blockOnly, 18, le(forced, block + 12, 4));
    putLe32(blockOnly, 22, le(forced, block + 4, 4));
    QTest::newRow("ZIP64 block in the local header's extra field") << blockOnly << 2;
    // In the central directory header, offset 20 is the compressed size and 42 the local header
    // offset; in the end record, 16 is the central directory offset and 10 the two-byte entry
    // count. Each of these, set to all ones on its own, must give 2.
    const QByteArray plain = python(storedScript);
    const int central = plain.indexOf("PK\x01\x02");
    const int end = plain.indexOf("PK\x05\x06");
    QVERIFY(central > 0 && end > central);
    QByteArray centralSize = plain;
    putLe32(centralSize, central + 20, 0xFFFFFFFF);
    QTest::newRow("ZIP64 size in the central directory") << centralSize << 2;
    QByteArray centralOffset = plain;
    putLe32(centralOffset, central + 42, 0xFFFFFFFF);
    QTest::newRow("ZIP64 offset in the central directory") << centralOffset << 2;
    QByteArray endOffset = plain;
    putLe32(endOffset, end + 16, 0xFFFFFFFF);
    QTest::newRow("ZIP64 offset in the end record") << endOffset << 2;
    QByteArray endCount = plain;
    endCount[end + 10] = char(0xFF);
    endCount[end + 11] = char(0xFF);
    QTest::newRow("ZIP64 entry count in the end record") << endCount << 2;
    // Nine extra bytes with no ZIP64 block must still give 0, so an extra field by itself is not
    // taken as a ZIP64 mark.
    const QByteArray withExtra = python(smallScript);
    QCOMPARE(le(withExtra, 28, 2), 9u);
    QTest::newRow("extra field without ZIP64 block") << withExtra << 0;

    const QByteArray bzip2 = python(bzip2Script);
    QCOMPARE(le(bzip2, 8, 2), 12u);
    QTest::newRow("bzip2 method") << bzip2 << 2;

    // Input that is not ZIP gives 1, while input opening with the archive decryption header or the
    // digital signature record gives 2.
    QTest::newRow("text file named .zip") << QByteArray("Just some notes, saved as a .zip.\n") << 1;
    QTest::newRow("empty stored copy") << QByteArray() << 1;
    QTest::newRow("archive decryption header first") << QByteArray("PK\x06\x08rest", 8) << 2;
    QTest::newRow("digital signature first") << QByteArray("PK\x05\x05\0\0", 6) << 2;
}

void ZipValidatorTest::archives()
{
    // Each row's bytes are stored as a fresh numbered container and validated once.
    QFETCH(QByteArray, archive);
    QFETCH(int, verdict);
    const QString path = store(archive);
    QVERIFY(!path.isEmpty());
    QCOMPARE(ZipValidator::instance()->validate(path), verdict);
}

void ZipValidatorTest::zipCommandArchives_data()
{
    QTest::addColumn<QStringList>("options");
    // Rows give the zip options, the expected first-entry flags with bits 1 and 2 masked, and the
    // verdict.
    QTest::addColumn<quint32>("flags"); // general purpose flags of the first entry
    QTest::addColumn<int>("verdict");
    QTest::newRow("deflated text, stored binary") << QStringList{"-n", ".bin"} << 0u << 0;
    QTest::newRow("all stored") << QStringList{"-0"} << 0u << 0;
    // zip writes encrypted entries with data descriptors too.
    QTest::newRow("encrypted entries") << QStringList{"-P", "secret"} << 0x9u << 2;
    QTest::newRow("data descriptors") << QStringList{"-fd"} << 0x8u << 2;
    // -fz forces ZIP64, yet the first entry's flags stay 0, so the ZIP64 mark lies outside the
    // flags.
    QTest::newRow("ZIP64") << QStringList{"-fz"} << 0x0u << 2;
}

void ZipValidatorTest::zipCommandArchives()
{
    QFETCH(QStringList, options);
    QFETCH(quint32, flags);
    QFETCH(int, verdict);
    const QString source = workDir.filePath("zipsource");
    // A repeating text and 5000 random bytes; the files are rewritten for every row.
    QVERIFY(TestImage::writeFile(source + "/notes.txt", QByteArray("zip command text ").repeated(300)));
    QVERIFY(TestImage::writeFile(source + "/data.bin", TestImage::randomBytes(5000, 3)));
    const QString archive = workDir.filePath("command.zip");
    // zip adds to an existing archive, so the previous row's file is removed first.
    QFile::remove(archive);
    QString output;
    // sh receives the source directory as $0 and the rest as $@, so zip runs inside that directory
    // and stores bare names; -X leaves out extra file attributes.
    const QStringList arguments = QStringList{"-c", "cd \"$0\" && zip -q -X \"$@\"", source} + options
                                  + QStringList{archive, "notes.txt", "data.bin"};
    QVERIFY2(TestImage::run("sh", arguments, &output), qPrintable(output));
    const QByteArray bytes = FileCheckFixture::readFile(archive);
    QVERIFY(bytes.startsWith("PK\x03\x04"));
    // Bits 1 and 2 are masked off, as the deflate option bits row shows they leave the verdict
    // unchanged.
    QCOMPARE(le(bytes, 6, 2) & ~0x6u, flags);
    QCOMPARE(ZipValidator::instance()->validate(store(bytes)), verdict);
}

void ZipValidatorTest::cutAnywhere()
{
    // The whole archive gives 0, but every prefix from zero bytes up to one short of the whole
    // must give 1: no cut, whether in a header, the extra field, the data or the comment, may pass
    // as sound or unknown.
    const QByteArray archive = python(smallScript);
    QVERIFY(archive.size() > 100);
    QCOMPARE(ZipValidator::instance()->validate(store(archive)), 0);
    // One path is rewritten for each length instead of calling store, so the counter does not grow
    // by the archive's size.
    const QString path = workingStore.filePath("cut");
    for (int length = 0; length < archive.size(); ++length) {
        QVERIFY(FileCheckFixture::writeContainer(path, archive.left(length)));
        const int verdict = ZipValidator::instance()->validate(path);
        if (verdict != 1)
            QFAIL(qPrintable(QStringLiteral("cut at %1 of %2 gave %3").arg(length).arg(archive.size()).arg(verdict)));
    }
}

void ZipValidatorTest::unopenableCopy_data()
{
    // Three ways the stored copy fails to open as a container: no file, raw archive bytes, and a
    // container written with a different key.
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("plain archive, not a container") << "plain";
    QTest::newRow("other key") << "otherkey";
}

void ZipValidatorTest::unopenableCopy()
{
    QFETCH(QString, kind);
    const QByteArray archive = python(storedScript);
    const QString path = workingStore.filePath(kind);
    // missing writes nothing; plain writes the archive without the container wrapping; otherkey
    // wraps it with 32 random bytes as the key.
    if (kind == "plain")
        QVERIFY(TestImage::writeFile(path, archive));
    else if (kind == "otherkey")
        QVERIFY(FileCheckFixture::writeContainer(path, archive, TestImage::randomBytes(32, 9)));
    // All three give 1, the same verdict as damaged content.
    QCOMPARE(ZipValidator::instance()->validate(path), 1);
}

void ZipValidatorTest::recordTable()
{
    // Maps a record signature, read as a little-endian 32-bit number, to its section handler;
    // exactly these seven must be present and map to non-null handlers.
    const QHash<quint32, ZipSection *> &records = ZipValidator::records();
    QCOMPARE(records.size(), 7);
    for (const quint32 signature : {0x04034b50u, 0x08064b50u, 0x02014b50u, 0x05054b50u, 0x06064b50u,
                                    0x07064b50u, 0x06054b50u})
        QVERIFY(records.value(signature));
    // The data descriptor has no entry, and a signature differing from a listed one only in its
    // lowest byte must not match.
    QVERIFY(!records.contains(0x08074b50)); // data descriptor
    QVERIFY(!records.contains(0x08064b51));
}

void ZipValidatorTest::readField()
{
    // Seven bytes: the local header signature, then 01 02, then a single FF.
    const QString path = store(QByteArray("PK\x03\x04\x01\x02\xFF", 7));
    ZipReadState state(path);
    QVERIFY(!state.atEnd());
    // readField returns the little-endian value as lowercase hex, two digits per byte, so PK 03 04
    // reads as 04034b50.
    QCOMPARE(state.readField(4), QByteArray("04034b50"));
    QCOMPARE(state.readNumber(2), 0x0201u);
    QCOMPARE(state.status(), 0);
    // Only FF remains for a two-byte read: the missing high byte reads as 00, the status turns
    // from 0 to 1, and the reader is at its end.
    QCOMPARE(state.readField(2), QByteArray("00ff")); // one byte short
    QCOMPARE(state.status(), 1);
    QVERIFY(state.atEnd());
}

void ZipValidatorTest::stoppedScanGivesUp()
{
    // The same archive first gives 0 here, so the later 2 comes from the stop alone.
    const QString path = store(python(FileCheckFixture::documentZipScript()));
    QCOMPARE(ZipValidator::instance()->validate(path), 0);

    VYRRecover::SharedOptions options(new RecoveryOptions);
    VYRRecover::Signals target;
    // The scanner is made current only on the new thread and is stopped there before validate
    // runs.
    QSharedPointer<VYRRecover::TskAuto> scanner(new VYRRecover::TskAuto(options, &target, workDir.path()));
    std::atomic<int> verdict {-1};
    std::atomic<bool> sawStop {false};
    // sawStop and verdict are atomics because the worker thread writes them and this thread reads
    // them after it ends.
    QThread *thread = QThread::create([&] {
        VYRRecover::setCurrentScanner(scanner);
        scanner->setStopProcessing();
        sawStop = currentScanStopped();
        verdict = ZipValidator::instance()->validate(path);
    });
    // A spy on finished would be written on the ending thread while read here.
    thread->start();
    // Polls isFinished, then wait joins the thread before it is deleted.
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
    QVERIFY(thread->wait(60000));
    delete thread;
    QVERIFY(sawStop);
    QCOMPARE(verdict.load(), 2);
    QVERIFY(!currentScanStopped()); // only on the stopped scan's thread
}

void ZipValidatorTest::stoppedEntryCheckGivesUp_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<quint32>("method");
    QTest::newRow("stored") << QString::fromLatin1(smallScript) << 0u;
    QTest::newRow("deflated") << QString::fromLatin1(deflatedFirstScript) << 8u;
}

// The stop is seen inside an entry's data, not only between fields: a
// stored photo or video is read in one pass of hundreds of megabytes.
void ZipValidatorTest::stoppedEntryCheckGivesUp()
{
    // checkData takes the CRC, compressed size and uncompressed size from the local header, with
    // the reader first placed at the first byte of data.
    QFETCH(QString, script);
    QFETCH(quint32, method);
    const QByteArray zip = python(script);
    QCOMPARE(le(zip, 8, 2), method);
    const QString path = store(zip);
    const quint32 crc = le(zip, 14, 4);
    const quint32 size = le(zip, 18, 4);
    const quint32 uncompressed = le(zip, 22, 4);
    // The unstopped pass is the control and must give Good and Fine; with the flag set before the
    // check starts, the result is Unknown and the reader ends Failed.
    for (const bool stopped : {false, true}) {
        std::atomic<bool> stop {stopped};
        ZipReadState state(path);
        state.skip(firstDataOffset(zip));
        QCOMPARE(state.status(), int(ZipReadState::Fine));
        // Bound only around checkData and cleared right after, so the flag in this loop body is
        // not left bound once it goes out of scope.
        ScanStop::bind(&stop);
        const int verdict = state.checkData(crc, size, uncompressed);
        ScanStop::bind(nullptr);
        QCOMPARE(verdict, int(stopped ? FileValidity::Unknown : FileValidity::Good));
        QCOMPARE(state.status(), int(stopped ? ZipReadState::Failed : ZipReadState::Fine));
    }
}

// The check of a found file runs on the model's pool, away from its scan's
// thread: it gives up there too once its job is dropped.
void ZipValidatorTest::droppedCheckGivesUp()
{
    const QString path = store(python(FileCheckFixture::documentZipScript()));
    // One worker, so the blocked job holds it while the pipeline is stopped.
    OrderedPipeline pipeline(1);
    QSemaphore started;
    QSemaphore go;
    std::atomic<int> verdict {-1};
    pipeline.add(
        [&] {
            // started tells the test that the job is running; go holds it until stop has been
            // called, so validate runs inside a dropped job.
            started.release();
            go.acquire();
            verdict = ZipValidator::instance()->validate(path);
        },
        [] {});
    // Waits up to 60 s for the job to start, then stops the pipeline before letting validate
    // begin.
    QVERIFY(started.tryAcquire(1, 60000));
    pipeline.stop();
    go.release();
    pipeline.waitForWorkers();
    // 2 here means the validator gave up although the archive is sound.
    QCOMPARE(verdict.load(), 2);
    // A job that is not dropped gets the archive's own verdict.
    pipeline.add([&] { verdict = ZipValidator::instance()->validate(path); }, [] {});
    pipeline.waitForWorkers();
    // 0 shows that the stop applied to the dropped job and does not make later jobs on this
    // pipeline give up.
    QCOMPARE(verdict.load(), 0);
}

// Runs without a GUI application object, which is enough for these tests with no widgets.
QTEST_GUILESS_MAIN(ZipValidatorTest)
#include "zipvalidatortest.moc"

/*
 * Checks CopyThread, the worker that exports found files. For each display path it looks up the
 * stored encrypted copy in the map, opens it with the store key and writes the content below the
 * destination. The file goes in flat by name, or keeps its folders below the working-store base
 * when general/extractFullPath is exactly "true". runExport drives the worker as the results page
 * does, and a Recorder collects progress, error and finished in order. Each test then checks the
 * files under out/, the messages and the running byte counts. Fault cases go through a hook on the
 * export thread that changes the option, queues abort, or swaps an open descriptor to a folder or
 * /dev/full.
 */
#include "copythread.h"

#include "storebase.h"
#include "testfiles.h"
#include "testimage.h"
#include "vyrcryptofile.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace {
const qint64 MiB = 1024 * 1024;
const char optionKey[] = "general/extractFullPath";

QString g_base; // the working-store base folder the worker sees

// How store() leaves a copy. Good is a container under the store key, OtherKey a container under
// another key, and Plain the bare content. Missing and Unmapped write nothing, and exportCases
// leaves only Unmapped paths out of the map.
enum class Stored { Good, Missing, OtherKey, Plain, Unmapped };

struct FileSpec
{
    QString relative; // display path below the base folder
    int size;
    Stored stored;
};

FileSpec file(const QString &relative, int size, Stored stored = Stored::Good)
{
    return FileSpec {relative, size, stored};
}

// The key copy is wiped right after open has used it, whether or not open succeeded. The result is
// false unless open reports Opened and all of content is written.
bool writeContainer(const QString &path, const QByteArray &content, QByteArray key)
{
    VYRCryptoFile container(path);
    const int code = container.open(QIODevice::WriteOnly, key);
    VYRCryptoFile::wipeKey(key);
    if (code != VYRCryptoFile::Opened)
        return false;
    const bool written = container.write(content) == content.size();
    container.close();
    return written;
}

// A null value removes the key, while an empty string stores an empty value; rows test both.
// sync() writes the change out at once, also when called from the export thread by a hook.
void setOption(const QString &value)
{
    QSettings settings;
    if (value.isNull())
        settings.remove(QLatin1String(optionKey));
    else
        settings.setValue(QLatin1String(optionKey), value);
    settings.sync();
}

// Points the descriptor that the process holds on target at replacement, so
// that the next read or write on it fails the way a bad disk would.
bool redirectDescriptor(const QString &target, const char *replacement, int flags)
{
    // Compared by canonical path, because a /proc/self/fd link shows the resolved path of the open
    // file.
    const QString wanted = QFileInfo(target).canonicalFilePath();
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : fds) {
        char link[4096];
        const QByteArray fdPath = QByteArrayLiteral("/proc/self/fd/") + name.toLatin1();
        const ssize_t length = ::readlink(fdPath.constData(), link, sizeof link - 1);
        if (length <= 0 || QString::fromLocal8Bit(link, int(length)) != wanted)
            continue;
        const int other = ::open(replacement, flags);
        if (other < 0)
            return false;
        // dup2 puts replacement under the descriptor number the worker already holds, so its next
        // read or write goes there. The temporary descriptor is closed and the number stays open.
        // Only the first match is swapped.
        const bool done = ::dup2(other, name.toInt()) >= 0;
        ::close(other);
        return done;
    }
    // False when no descriptor of the process is open on target, for example if the hook fires
    // after the file was closed.
    return false;
}
} // namespace

// Lets QList<FileSpec> be a column of QTest data.
Q_DECLARE_METATYPE(FileSpec)

// Receives the worker's signals on the test's thread, connected by signature
// text as the results page connects them, and keeps them in arrival order.
class Recorder : public QObject
{
    Q_OBJECT
public:
    struct Event
    {
        // value and total are set only for progress events; message is set only for errors.
        char kind; // 'p' progress, 'e' error, 'f' finished
        qint64 value;
        qint64 total;
        QString message;
    };
    // Kept in arrival order, so checkFinishedOnceAndLast can demand that finished comes last.
    QList<Event> events;

    QList<qint64> progressValues() const
    {
        QList<qint64> values;
        for (const Event &e : events)
            if (e.kind == 'p')
                values << e.value;
        return values;
    }
    QStringList errors() const
    {
        QStringList messages;
        for (const Event &e : events)
            if (e.kind == 'e')
                messages << e.message;
        return messages;
    }

public slots:
    void onProgress(qint64 value, qint64 total) { events.append({'p', value, total, QString()}); }
    void onError(QString message) { events.append({'e', 0, 0, message}); }
    void onFinished() { events.append({'f', 0, 0, QString()}); }
};

class CopyThreadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exportCases_data();
    void exportCases();
    void optionIsReadForEachFile();
    void abortRemovesOnlyThePartialFile();
    void failedReadKeepsWhatWasWritten();
    void failedWritesAreReportedPerChunk();
    void fullDiskLeavesNoCutFiles();
    void longNamesAreShortened();

private:
    // Runs one export the way the results page does: the worker on a fresh
    // thread, inputs set before the start, the start through started().
    // hook, when given, is connected directly to progress and so runs on
    // the export thread.
    void runExport(Recorder &recorder, const QVector<QString> &paths, const QMap<QString, QString> &map,
                   const QString &destination,
                   const std::function<void(CopyThread *, qint64)> &hook = nullptr);
    // Stores content for display path base/relative; returns the stored path.
    QString store(const QString &relative, const QByteArray &content, Stored kind = Stored::Good);
    // Fails unless exactly one finished arrived and nothing came after it.
    static void checkFinishedOnceAndLast(const Recorder &recorder);

    QTemporaryDir root;
    // The current test's own folder. out/ is its only expected entry.
    QString rowDir;
    // Numbers the stored copies, so two files in one folder never share a stored path.
    int storedCount = 0;
};

void CopyThreadTest::initTestCase()
{
    QVERIFY(root.isValid());
    // Test mode, and settings paths below root, keep the option out of the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    g_base = root.filePath(QStringLiteral("store/{launch}"));
    // Display paths are built on g_base, and the full-path option keeps only what lies below it,
    // such as R/DCIM/a.jpg.
    StoreBase::setCurrent(g_base);
}

void CopyThreadTest::init()
{
    // Each test exports into out/ below a folder of its own, so that anything
    // written beside out/ shows up as a stray file.
    static int counter = 0;
    rowDir = root.filePath(QStringLiteral("case%1").arg(++counter));
    QVERIFY(QDir().mkpath(rowDir + QStringLiteral("/out")));
    // Every test starts with the option off, and rows set it as they need.
    setOption(QStringLiteral("false"));
}

QString CopyThreadTest::store(const QString &relative, const QByteArray &content, Stored kind)
{
    // The stored copy sits in the display path's folder under a numbered name, so the export can
    // find it only through the map.
    const QString folder = QFileInfo(g_base + QLatin1Char('/') + relative).path();
    const QString path = folder + QStringLiteral("/stored-%1").arg(++storedCount);
    // If the folder can't be made the path is still returned, and the copy is simply absent.
    if (!QDir().mkpath(folder))
        return path;
    switch (kind) {
    case Stored::Good:
        writeContainer(path, content, VYRCryptoFile::storeKey());
        break;
    case Stored::OtherKey:
        writeContainer(path, content, TestImage::randomBytes(VYRCryptoFile::keySize, 4242));
        break;
    case Stored::Plain:
        TestImage::writeFile(path, content);
        break;
    case Stored::Missing:
    case Stored::Unmapped:
        break;
    }
    return path;
}

void CopyThreadTest::runExport(Recorder &recorder, const QVector<QString> &paths,
                               const QMap<QString, QString> &map, const QString &destination,
                               const std::function<void(CopyThread *, qint64)> &hook)
{
    QThread thread;
    CopyThread *worker = new CopyThread(nullptr);
    worker->moveToThread(&thread);
    worker->setSourcePaths(paths);
    worker->setSourceUuidMap(map);
    worker->setDestinationFolder(destination);
    QVERIFY(connect(&thread, SIGNAL(started()), worker, SLOT(start())));
    QVERIFY(connect(worker, SIGNAL(progress(qint64,qint64)), &recorder, SLOT(onProgress(qint64,qint64))));
    QVERIFY(connect(worker, SIGNAL(finished()), &recorder, SLOT(onFinished())));
    QVERIFY(connect(worker, SIGNAL(error(QString)), &recorder, SLOT(onError(QString))));
    QVERIFY(connect(worker, SIGNAL(finished()), &thread, SLOT(quit()), Qt::QueuedConnection));
    // Direct connection: the hook runs on the export thread inside the progress emit, before the
    // worker goes on to its next chunk.
    if (hook)
        connect(worker, &CopyThread::progress, worker, [worker, hook](qlonglong value, qlonglong) { hook(worker, value); },
                Qt::DirectConnection);
    // Its quit comes through this thread's event loop.
    thread.start(QThread::InheritPriority);
    // QTRY_ keeps this thread's event loop turning. That delivers the queued quit and the
    // recorder's signals, which a blocking wait would hold back.
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 120000);
    QVERIFY(thread.wait(60000));
    delete worker;
    // Anything still queued for the recorder arrives now.
    QCoreApplication::sendPostedEvents(&recorder);
}

void CopyThreadTest::checkFinishedOnceAndLast(const Recorder &recorder)
{
    QVERIFY(!recorder.events.isEmpty());
    QCOMPARE(recorder.events.last().kind, 'f');
    int finishedCount = 0;
    for (const Recorder::Event &e : recorder.events)
        finishedCount += e.kind == 'f';
    QCOMPARE(finishedCount, 1);
}

void CopyThreadTest::exportCases_data()
{
    QTest::addColumn<QList<FileSpec>>("files");
    QTest::addColumn<QString>("option");        // null: key absent
    QTest::addColumn<QString>("destination");   // below the case's out/ folder
    QTest::addColumn<QStringList>("existing");  // files already in out/
    QTest::addColumn<QStringList>("expected");  // "path below out/=index of the source file"
    QTest::addColumn<QStringList>("errors");    // {S<i>}: stored path i, {D}: destination
    QTest::addColumn<QList<qint64>>("progress");
    QTest::addColumn<qint64>("total");

    const QString off = QStringLiteral("false");
    const QString on = QStringLiteral("true");

    QTest::newRow("empty list") << QList<FileSpec>() << on << QString() << QStringList() << QStringList()
                                << QStringList() << QList<qint64>() << qint64(0);
    // Each flat clash adds a counter to the previous attempt: (1), then (1)(2). Progress counts
    // content bytes (100, 300, 600), and the total adds 16 per stored container: 600 + 48.
    QTest::newRow("three of one name, flat")
        << QList<FileSpec> {file("R/A/IMG_0001.JPG", 100), file("R/B/IMG_0001.JPG", 200), file("R/C/IMG_0001.JPG", 300)}
        << off << QString() << QStringList()
        << QStringList {"IMG_0001.JPG=0", "IMG_0001(1).JPG=1", "IMG_0001(1)(2).JPG=2"}
        << QStringList() << QList<qint64> {100, 300, 600} << qint64(600 + 3 * 16);
    // README gets a counter and a trailing dot, and archive.tar.gz gets its counter before the
    // first dot.
    QTest::newRow("no dot and two dots")
        << QList<FileSpec> {file("R/A/README", 5), file("R/B/README", 6), file("R/A/archive.tar.gz", 7),
                            file("R/B/archive.tar.gz", 8)}
        << off << QString() << QStringList()
        << QStringList {"README=0", "README(1).=1", "archive.tar.gz=2", "archive(1).tar.gz=3"}
        << QStringList() << QList<qint64> {5, 11, 18, 26} << qint64(26 + 4 * 16);
    // With full paths the folders below the base, R/DCIM/100, are made in out/.
    QTest::newRow("full path makes missing folders")
        << QList<FileSpec> {file("R/DCIM/100/a.jpg", 40), file("R/b.txt", 2)}
        << on << QString() << QStringList() << QStringList {"R/DCIM/100/a.jpg=0", "R/b.txt=1"}
        << QStringList() << QList<qint64> {40, 42} << qint64(42 + 32);
    // The missing destination new/sub is made together with the kept folders.
    QTest::newRow("full path into a missing destination")
        << QList<FileSpec> {file("R/DCIM/a.jpg", 9)} << on << QStringLiteral("new/sub") << QStringList()
        << QStringList {"new/sub/R/DCIM/a.jpg=0"} << QStringList() << QList<qint64> {9} << qint64(25);
    // A full-path clash renames the new file; the existing R/DCIM/a.jpg keeps its content.
    QTest::newRow("full path clash keeps the old file")
        << QList<FileSpec> {file("R/DCIM/a.jpg", 9)} << on << QString() << QStringList {"R/DCIM/a.jpg"}
        << QStringList {"R/DCIM/a(1).jpg=0"} << QStringList() << QList<qint64> {9} << qint64(25);
    // Only the exact text "true" turns full paths on. These spellings and an empty value all
    // export flat.
    for (const char *value : {"True", "1", "TRUE", ""}) {
        QTest::newRow(qPrintable(QStringLiteral("option text '%1' is off").arg(QLatin1String(value))))
            << QList<FileSpec> {file("R/DCIM/a.jpg", 3)} << QString::fromLatin1(value) << QString() << QStringList()
            << QStringList {"a.jpg=0"} << QStringList() << QList<qint64> {3} << qint64(19);
    }
    QTest::newRow("absent option is off")
        << QList<FileSpec> {file("R/DCIM/a.jpg", 3)} << QString() << QString() << QStringList()
        << QStringList {"a.jpg=0"} << QStringList() << QList<qint64> {3} << qint64(19);
    // photo.jpg and photo(1).jpg are both taken, so the new file goes on to photo(1)(2).jpg.
    QTest::newRow("existing file is never overwritten")
        << QList<FileSpec> {file("R/photo.jpg", 12)} << off << QString()
        << QStringList {"photo.jpg", "photo(1).jpg"} << QStringList {"photo(1)(2).jpg=0"} << QStringList()
        << QList<qint64> {12} << qint64(28);
    // A failure names the file by its folders on the drive and its name.
    QTest::newRow("removed stored copy")
        << QList<FileSpec> {file("R/DCIM/a.jpg", 10, Stored::Missing), file("R/b.jpg", 10)} << off << QString()
        << QStringList() << QStringList {"b.jpg=1"} << QStringList {"/DCIM/a.jpg doesn't exist!"}
        << QList<qint64> {10} << qint64(26);
    // A path left out of the map gets the same message as a missing copy.
    QTest::newRow("display path missing from the map")
        << QList<FileSpec> {file("R/a.jpg", 10, Stored::Unmapped), file("R/b.jpg", 4)} << off << QString()
        << QStringList() << QStringList {"b.jpg=1"} << QStringList {"/a.jpg doesn't exist!"}
        << QList<qint64> {4} << qint64(20);
    // A container under another key fails to open. Its 66 bytes still count in the total, 66 + 21,
    // but it reports no progress.
    QTest::newRow("failed key check")
        << QList<FileSpec> {file("R/a.jpg", 50, Stored::OtherKey), file("R/b.jpg", 5)} << off << QString()
        << QStringList() << QStringList {"b.jpg=1"} << QStringList {"Can't open encrypt file /a.jpg "}
        << QList<qint64> {5} << qint64(66 + 21);
    // A plain 50-byte file is refused in the same way, and it adds its bare 50 bytes to the total.
    QTest::newRow("plain file as stored copy")
        << QList<FileSpec> {file("R/a.jpg", 50, Stored::Plain)} << off << QString() << QStringList()
        << QStringList() << QStringList {"Can't open encrypt file /a.jpg "} << QList<qint64>() << qint64(50);
    // Content is written in 2 MiB chunks, so progress goes 2, 4, then 5 MiB.
    QTest::newRow("five MiB in 2 MiB chunks")
        << QList<FileSpec> {file("R/big.bin", int(5 * MiB))} << off << QString() << QStringList()
        << QStringList {"big.bin=0"} << QStringList() << QList<qint64> {2 * MiB, 4 * MiB, 5 * MiB}
        << qint64(5 * MiB + 16);
    // An empty file is still exported but reports no progress; the total is the 16-byte container
    // alone.
    QTest::newRow("empty content")
        << QList<FileSpec> {file("R/empty.txt", 0)} << off << QString() << QStringList()
        << QStringList {"empty.txt=0"} << QStringList() << QList<qint64>() << qint64(16);
    // In flat mode a missing destination is not made, so each file fails to open. {D} stands for
    // the destination.
    QTest::newRow("destination folder missing, flat")
        << QList<FileSpec> {file("R/a.jpg", 10), file("R/b.jpg", 3)} << off << QStringLiteral("nowhere")
        << QStringList() << QStringList()
        << QStringList {"Can't open file {D}/a.jpg to write!", "Can't open file {D}/b.jpg to write!"}
        << QList<qint64>() << qint64(13 + 32);
    // A file named R in out/ blocks the folder R, so the file can't be opened for writing.
    QTest::newRow("folder to make is a file")
        << QList<FileSpec> {file("R/DCIM/a.jpg", 10)} << on << QString() << QStringList {"R"} << QStringList()
        << QStringList {"Can't open file {D}/R/DCIM/a.jpg to write!"} << QList<qint64>() << qint64(26);
    // A path whose .. parts lead outside the destination is refused, and ok.jpg is still written:
    // total 26 + 17.
    QTest::newRow("folder names leading outside")
        << QList<FileSpec> {file("R/../../escape.jpg", 10), file("R/ok.jpg", 1)} << on << QString()
        << QStringList() << QStringList {"R/ok.jpg=1"}
        << QStringList {"Can't open file {D}/R/../../escape.jpg to write!"} << QList<qint64> {1} << qint64(26 + 17);
}

void CopyThreadTest::exportCases()
{
    QFETCH(QList<FileSpec>, files);
    QFETCH(QString, option);
    QFETCH(QString, destination);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, errors);
    QFETCH(QList<qint64>, progress);
    QFETCH(qint64, total);

    setOption(option);
    const QString out = rowDir + QStringLiteral("/out");
    // destination is relative to out/. The tree check below runs on out/, so files put anywhere
    // else in out/ would show up too.
    const QString target = destination.isEmpty() ? out : out + QLatin1Char('/') + destination;
    QMap<QString, QByteArray> existingContent;
    for (const QString &name : existing) {
        existingContent[name] = "was here before: " + name.toUtf8();
        QVERIFY(TestImage::writeFile(out + QLatin1Char('/') + name, existingContent[name]));
    }

    QVector<QString> paths;
    QMap<QString, QString> map;
    QStringList storedPaths;
    QList<QByteArray> contents;
    for (int i = 0; i < files.size(); ++i) {
        const FileSpec &spec = files[i];
        // Seeds differ per file, so a file exported under the wrong name shows up as wrong bytes.
        const QByteArray content = TestImage::randomBytes(spec.size, quint32(i + 1));
        const QString displayPath = g_base + QLatin1Char('/') + spec.relative;
        const QString storedPath = store(spec.relative, content, spec.stored);
        paths << displayPath;
        if (spec.stored != Stored::Unmapped)
            map.insert(displayPath, storedPath);
        storedPaths << storedPath;
        contents << content;
    }

    Recorder recorder;
    runExport(recorder, paths, map, target);
    // A failed QVERIFY inside runExport returns only from runExport, so the failure is checked
    // here.
    if (QTest::currentTestFailed())
        return;

    checkFinishedOnceAndLast(recorder);
    QCOMPARE(recorder.progressValues(), progress);
    for (const Recorder::Event &e : recorder.events)
        if (e.kind == 'p')
            QCOMPARE(e.total, total);

    QStringList wantedErrors;
    // {S<i>} and {D} in the expected messages are replaced with the real stored path and
    // destination.
    for (QString text : errors) {
        for (int i = 0; i < storedPaths.size(); ++i)
            text.replace(QStringLiteral("{S%1}").arg(i), storedPaths[i]);
        wantedErrors << text.replace(QStringLiteral("{D}"), target);
    }
    QCOMPARE(recorder.errors(), wantedErrors);

    QStringList wantedFiles = existing;
    for (const QString &entry : expected) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const int index = entry.section(QLatin1Char('='), 1).toInt();
        // Expected names carry the destination prefix, for example new/sub/R/DCIM/a.jpg. The file
        // is read below target, so the prefix and its slash are cut.
        const QString relative = destination.isEmpty() ? name : name.mid(destination.size() + 1);
        QCOMPARE(TestFiles::bytes(target + QLatin1Char('/') + relative), contents[index]);
        wantedFiles << name;
    }
    wantedFiles.sort();
    // The listing of out/ must be exactly the files that were already there plus the expected
    // ones, with no partial or extra file.
    QCOMPARE(TestFiles::relativeBelow(out), wantedFiles);
    for (auto it = existingContent.cbegin(); it != existingContent.cend(); ++it)
        QCOMPARE(TestFiles::bytes(out + QLatin1Char('/') + it.key()), it.value());
    // Nothing was written beside the destination.
    QCOMPARE(QDir(rowDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"out"});
    // The stored copies are only read.
    for (int i = 0; i < files.size(); ++i)
        if (files[i].stored == Stored::Good)
            QCOMPARE(TestImage::readContainer(storedPaths[i]), contents[i]);
}

void CopyThreadTest::optionIsReadForEachFile()
{
    const QByteArray first = TestImage::randomBytes(1000, 1);
    const QByteArray second = TestImage::randomBytes(1000, 2);
    const QString a = g_base + QStringLiteral("/R/X/a.jpg");
    const QString b = g_base + QStringLiteral("/R/Y/b.jpg");
    const QMap<QString, QString> map {{a, store(QStringLiteral("R/X/a.jpg"), first)},
                                      {b, store(QStringLiteral("R/Y/b.jpg"), second)}};
    const QString out = rowDir + QStringLiteral("/out");
    Recorder recorder;
    // Turned on while the first file is being copied, on the export thread.
    runExport(recorder, {a, b}, map, out, [](CopyThread *, qint64) { setOption(QStringLiteral("true")); });
    if (QTest::currentTestFailed())
        return;
    checkFinishedOnceAndLast(recorder);
    QCOMPARE(recorder.errors(), QStringList());
    // a.jpg, copied while the option was still off, lands flat; b.jpg, started after the hook
    // turned it on, keeps R/Y.
    QCOMPARE(TestFiles::relativeBelow(out), (QStringList {"R/Y/b.jpg", "a.jpg"}));
    QCOMPARE(TestFiles::bytes(out + QStringLiteral("/a.jpg")), first);
    QCOMPARE(TestFiles::bytes(out + QStringLiteral("/R/Y/b.jpg")), second);
}

void CopyThreadTest::abortRemovesOnlyThePartialFile()
{
    const QByteArray small = TestImage::randomBytes(1000, 1);
    const QByteArray big = TestImage::randomBytes(int(5 * MiB), 2);
    const QString a = g_base + QStringLiteral("/R/a.jpg");
    const QString b = g_base + QStringLiteral("/R/b.mov");
    const QString c = g_base + QStringLiteral("/R/c.jpg");
    const QMap<QString, QString> map {{a, store(QStringLiteral("R/a.jpg"), small)},
                                      {b, store(QStringLiteral("R/b.mov"), big)},
                                      {c, store(QStringLiteral("R/c.jpg"), small)}};
    const QString out = rowDir + QStringLiteral("/out");
    Recorder recorder;
    // A queued call, as any other thread would make it; it lands while the
    // worker serves its own events after the first chunk of b.mov.
    runExport(recorder, {a, b, c}, map, out, [](CopyThread *worker, qint64 copied) {
        // 1000 is a.jpg alone, so the abort is queued on b.mov's first chunk, at 1000 + 2 MiB.
        if (copied > 1000)
            QMetaObject::invokeMethod(worker, "abort", Qt::QueuedConnection);
    });
    if (QTest::currentTestFailed())
        return;
    checkFinishedOnceAndLast(recorder);
    // Progress stops after b.mov's first chunk, and c.jpg is never started.
    QCOMPARE(recorder.progressValues(), (QList<qint64> {1000, 1000 + 2 * MiB}));
    QCOMPARE(recorder.errors(), QStringList());
    // The partial b.mov is removed, a.jpg stays, and abort reports no error.
    QCOMPARE(TestFiles::relativeBelow(out), QStringList {"a.jpg"});
    QCOMPARE(TestFiles::bytes(out + QStringLiteral("/a.jpg")), small);
}

void CopyThreadTest::failedReadKeepsWhatWasWritten()
{
    const QByteArray big = TestImage::randomBytes(int(5 * MiB), 3);
    const QByteArray next = TestImage::randomBytes(300, 4);
    const QString a = g_base + QStringLiteral("/R/big.bin");
    const QString b = g_base + QStringLiteral("/R/next.bin");
    const QString storedBig = store(QStringLiteral("R/big.bin"), big);
    const QMap<QString, QString> map {{a, storedBig}, {b, store(QStringLiteral("R/next.bin"), next)}};
    const QString out = rowDir + QStringLiteral("/out");
    Recorder recorder;
    bool redirected = false;
    // After the first chunk the stored copy's descriptor turns into a
    // folder's, so the next read fails with EISDIR (reads run one chunk
    // ahead of the writes, so one more chunk may have been read by then).
    runExport(recorder, {a, b}, map, out, [&](CopyThread *, qint64 copied) {
        // 2 MiB is the end of big.bin's first chunk.
        if (copied == 2 * MiB)
            redirected = redirectDescriptor(storedBig, rowDir.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(redirected);
    checkFinishedOnceAndLast(recorder);
    // The read failure is reported with the destination path, not the stored copy's.
    QCOMPARE(recorder.errors(), QStringList {"Can't read file " + out + "/big.bin!"});
    // What was read before the failure is written and stays, in whole chunks.
    const QByteArray kept = TestFiles::bytes(out + QStringLiteral("/big.bin"));
    // Only whole chunks are kept, so 2 or 4 MiB of the 5 MiB.
    QVERIFY(kept.size() >= 2 * MiB && kept.size() < big.size() && kept.size() % (2 * MiB) == 0);
    QCOMPARE(kept, big.left(kept.size()));
    QList<qint64> steps;
    for (qint64 at = 2 * MiB; at <= kept.size(); at += 2 * MiB)
        steps << at;
    // Progress runs through the chunks kept, then adds next.bin's 300 bytes; the failed read
    // counts nothing.
    QCOMPARE(recorder.progressValues(), steps << kept.size() + 300);
    QCOMPARE(TestFiles::bytes(out + QStringLiteral("/next.bin")), next);
}

void CopyThreadTest::failedWritesAreReportedPerChunk()
{
    const QByteArray big = TestImage::randomBytes(int(5 * MiB), 5);
    const QString a = g_base + QStringLiteral("/R/big.bin");
    const QMap<QString, QString> map {{a, store(QStringLiteral("R/big.bin"), big)}};
    const QString out = rowDir + QStringLiteral("/out");
    const QString destination = out + QStringLiteral("/big.bin");
    Recorder recorder;
    bool redirected = false;
    // After the first chunk the destination's descriptor points at a full disk.
    runExport(recorder, {a}, map, out, [&](CopyThread *, qint64 copied) {
        if (copied == 2 * MiB)
            redirected = redirectDescriptor(destination, "/dev/full", O_WRONLY);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(redirected);
    checkFinishedOnceAndLast(recorder);
    const QString message = "Can't write to file " + destination + "!";
    // The second and third chunks (2 MiB and 1 MiB) each fail with a message, and progress still
    // advances for both.
    QCOMPARE(recorder.errors(), (QStringList {message, message}));
    QCOMPARE(recorder.progressValues(), (QList<qint64> {2 * MiB, 4 * MiB, 5 * MiB}));
    // What was written has a gap: it must not pass for the recovered file.
    QCOMPARE(TestFiles::relativeBelow(out), QStringList());
}

void CopyThreadTest::fullDiskLeavesNoCutFiles()
{
    // A real file system that fills up: a 1 MiB tmpfs as the destination.
    const QString out = rowDir + QStringLiteral("/out");
    QString output;
    if (!TestImage::run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1m,mode=0700", "tmpfs", out}, &output))
        QSKIP(qPrintable("a small tmpfs can't be mounted here (needs root): " + output.trimmed()));
    // Unmounted however the test ends, so the mount doesn't outlive it.
    auto unmount = qScopeGuard([&out] { TestImage::run(QStringLiteral("umount"), {out}); });

    // 1 MiB of room: a.jpg (300 KiB) fits. b.mov (3 MiB) fails on both of its chunks and c.mov (2
    // MiB) on its one, and each failed chunk gets a message. d.jpg fits once those two are gone.
    const QList<QPair<QString, int>> files {{"a.jpg", 300 * 1024}, {"b.mov", int(3 * MiB)},
                                            {"c.mov", int(2 * MiB)}, {"d.jpg", 100 * 1024}};
    QVector<QString> paths;
    QMap<QString, QString> map;
    QList<QByteArray> contents;
    for (int i = 0; i < files.size(); ++i) {
        const QString relative = QStringLiteral("R/") + files[i].first;
        contents << TestImage::randomBytes(files[i].second, quint32(40 + i));
        paths << g_base + QLatin1Char('/') + relative;
        map.insert(paths.last(), store(relative, contents.last()));
    }
    Recorder recorder;
    runExport(recorder, paths, map, out);
    if (QTest::currentTestFailed())
        return;
    checkFinishedOnceAndLast(recorder);
    // Every failed chunk reported; b.mov and c.mov don't fit and are gone,
    // which leaves room for d.jpg again.
    const QString b = "Can't write to file " + out + "/b.mov!";
    const QString c = "Can't write to file " + out + "/c.mov!";
    QCOMPARE(recorder.errors(), (QStringList {b, b, c}));
    QCOMPARE(TestFiles::relativeBelow(out), (QStringList {"a.jpg", "d.jpg"}));
    QCOMPARE(TestFiles::bytes(out + QStringLiteral("/a.jpg")), contents[0]);
    QCOMPARE(TestFiles::bytes(out + QStringLiteral("/d.jpg")), contents[3]);
}

void CopyThreadTest::longNamesAreShortened()
{
    // 200 Cyrillic letters are 400 bytes in UTF-8; most file systems take 255.
    QString cyrillic;
    for (int i = 0; i < 200; ++i)
        cyrillic += QChar(0x0430 + i % 32);
    const QString longName = cyrillic + QStringLiteral(".jpg");
    const QString noDot = QString(300, QLatin1Char('n'));
    const QString longFolder = QString(150, QChar(0x00e9)); // 300 bytes
    struct Entry
    {
        QString relative;
        bool fullPath;
    };
    // Each entry is exported by its own run into the same out/, so the second long name clashes
    // with the first and gets (1).
    const QList<Entry> entries {{"R/A/" + longName, false}, {"R/B/" + longName, false}, {"R/A/" + noDot, false},
                                {"R/" + longFolder + "/" + longName, true}};
    const QString out = rowDir + QStringLiteral("/out");
    QList<QByteArray> contents;
    for (int i = 0; i < entries.size(); ++i) {
        const QString displayPath = g_base + QLatin1Char('/') + entries[i].relative;
        contents << TestImage::randomBytes(100 + i, quint32(60 + i));
        // The stored copy's own folder is short: only the display path matters here.
        const QMap<QString, QString> map {{displayPath, store(QStringLiteral("R/stored"), contents.last())}};
        setOption(entries[i].fullPath ? QStringLiteral("true") : QStringLiteral("false"));
        Recorder recorder;
        runExport(recorder, {displayPath}, map, out);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(recorder.errors().isEmpty(), qPrintable(recorder.errors().join('\n')));
    }

    const QStringList found = TestFiles::relativeBelow(out);
    QCOMPARE(found.size(), entries.size());
    QMap<QString, QByteArray> byName;
    for (const QString &relative : found) {
        for (const QString &part : relative.split(QLatin1Char('/')))
            QVERIFY2(QFile::encodeName(part).size() <= 255, qPrintable(part));
        byName.insert(relative, TestFiles::bytes(out + QLatin1Char('/') + relative));
    }
    // Cut between whole letters, suffix and clash counter kept.
    const QString first = found.filter(QRegularExpression("^[^/()]*\\.jpg$")).value(0);
    const QString second = found.filter(QRegularExpression("^[^/]*\\(1\\)\\.jpg$")).value(0);
    QVERIFY2(!first.isEmpty() && !second.isEmpty(), qPrintable(found.join('\n')));
    // chopped(4) drops .jpg and chopped(7) drops (1).jpg. What is left must be a prefix of the
    // letters, so the cut falls between whole two-byte letters.
    QVERIFY(cyrillic.startsWith(first.chopped(4)));
    QVERIFY(first.size() > 100);
    QVERIFY(cyrillic.startsWith(second.chopped(7)));
    QCOMPARE(byName.value(first), contents[0]);
    QCOMPARE(byName.value(second), contents[1]);
    // The dotless 300-letter name is cut to 255 bytes, with no counter or dot added.
    QCOMPARE(byName.value(QString(255, QLatin1Char('n'))), contents[2]);
    const QString nested = found.filter(QStringLiteral("R/")).value(0);
    // The folder of 150 two-byte letters is cut to 127 letters, which is 254 bytes; a 128th letter
    // would make 256.
    QVERIFY2(nested.startsWith("R/" + QString(127, QChar(0x00e9)) + "/"), qPrintable(nested));
    QVERIFY(nested.endsWith(QStringLiteral(".jpg")));
    QCOMPARE(byName.value(nested), contents[3]);
}

QTEST_GUILESS_MAIN(CopyThreadTest)
#include "copythreadtest.moc"

// The whole engine as the screens drive it: a drive found through the USB
// table, a scan through the model, every found-file record collected, every
// file exported, and the result held against the files put on the drive and
// against what The Sleuth Kit's own tsk_recover gets from the same image.

#include "acceptancefixture.h"
#include "copythread.h"
#include "filemodel.h"
#include "recoverymodel.h"
#include "recoverysandbox.h"
#include "testfiles.h"
#include "testimage.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
const char serial[] = "4C530001230101114234";
} // namespace

class AcceptanceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scanReportsEveryFile();
    void exportFlat();
    void exportWithFullPaths();
    void sameFilesAsTskRecover();
    void vaultScanRepairsNames();
    void workingStoreGoesWithTheModel();

private:
    QMap<QString, QByteArray> exportAll(const QString &fullPath);
    QString runFolder() const;

    RecoverySandbox work {RecoverySandbox::OwnSettings};
    QString imagePath;
    QList<AcceptanceFixture::Entry> entries;
    RecoveryModel *model = nullptr;
    QList<FileModel> records;
    QMap<QString, QString> storedPaths; // display path to stored path
};

void AcceptanceTest::initTestCase()
{
    QVERIFY(work.isValid());
    qRegisterMetaType<FileModel>();

    QString error;
    QVERIFY2(AcceptanceFixture::build(work.path(), &imagePath, &entries, &error), qPrintable(error));
    work.addStick(QStringLiteral("/media/user/STICK/"), imagePath, QLatin1String(serial));

    model = new RecoveryModel;
    QSignalSpy found(model, &RecoveryModel::newFileRecover);
    QSignalSpy done(model, &RecoveryModel::workerTaskFinished);
    model->onStartRecovery(QLatin1String(serial), QStringList(), false); // "All files"
    QVERIFY(done.wait(120000));
    QVERIFY(model->isIdle());
    // The records follow the end of the scan from the model's workers.
    QTRY_COMPARE_WITH_TIMEOUT(model->pendingFiles(), 0, 60000);
    for (const QList<QVariant> &arguments : qAsConst(found)) {
        const FileModel record = arguments.first().value<FileModel>();
        records << record;
        storedPaths.insert(record.displayPath, record.storedPath);
    }
}

void AcceptanceTest::cleanupTestCase()
{
    delete model;
    work.tearDown();
}

QString AcceptanceTest::runFolder() const
{
    // <base>/<run uuid>/...: every record of one scan shares the run folder.
    const QString below = records.first().displayPath.mid(RecoveryModel::basePath().size() + 1);
    return below.left(below.indexOf(QLatin1Char('/')));
}

void AcceptanceTest::scanReportsEveryFile()
{
    QCOMPARE(records.size(), entries.size());
    const QString prefix = RecoveryModel::basePath() + QLatin1Char('/') + runFolder() + QLatin1Char('/');
    for (const AcceptanceFixture::Entry &e : qAsConst(entries)) {
        const QString displayPath = prefix + e.folder + e.name;
        QVERIFY2(storedPaths.contains(displayPath), qPrintable(displayPath));
        const FileModel *record = nullptr;
        for (const FileModel &r : qAsConst(records))
            if (r.displayPath == displayPath)
                record = &r;
        QVERIFY(record);
        QCOMPARE(record->validity, e.validity);
        QCOMPARE(record->sizeText, RecoveryModel::formatSize(e.size + 16));
        QCOMPARE(TestImage::sha256(TestImage::readContainer(record->storedPath)), e.sha256);
        if (e.name.endsWith(QLatin1String(".JPG")) && !e.deleted) {
            QVERIFY2(record->exifRead, qPrintable(displayPath));
            QVERIFY(!record->thumbnail.isNull());
            QVERIFY(record->thumbnail.width() <= 145 && record->thumbnail.height() <= 82);
        }
    }
}

QMap<QString, QByteArray> AcceptanceTest::exportAll(const QString &fullPath)
{
    QSettings().setValue(QStringLiteral("general/extractFullPath"), fullPath);
    const QString destination = work.filePath(QStringLiteral("export-") + fullPath);
    QDir().mkpath(destination);
    QThread thread;
    CopyThread *worker = new CopyThread;
    worker->moveToThread(&thread);
    QVector<QString> chosen;
    for (const FileModel &record : qAsConst(records))
        chosen << record.displayPath;
    worker->setSourcePaths(chosen);
    worker->setSourceUuidMap(storedPaths);
    worker->setDestinationFolder(destination);
    connect(&thread, SIGNAL(started()), worker, SLOT(start()));
    connect(worker, SIGNAL(finished()), &thread, SLOT(quit()));
    QSignalSpy errors(worker, SIGNAL(error(QString)));
    QSignalSpy finished(worker, SIGNAL(finished()));
    thread.start();
    if (!finished.wait(120000))
        return {};
    thread.wait();
    delete worker;
    if (!errors.isEmpty())
        qWarning() << "export errors" << errors;
    return errors.isEmpty() ? TestFiles::hashesBelow(destination) : QMap<QString, QByteArray>();
}

void AcceptanceTest::exportFlat()
{
    const QMap<QString, QByteArray> exported = exportAll(QStringLiteral("false"));
    QCOMPARE(exported.size(), entries.size());
    // Two IMG_0001.JPG from different folders: the second gets a counter.
    QVERIFY(exported.contains(QStringLiteral("IMG_0001.JPG")));
    QVERIFY(exported.contains(QStringLiteral("IMG_0001(1).JPG")));
    QMultiMap<QByteArray, QString> expected, got;
    for (const AcceptanceFixture::Entry &e : qAsConst(entries))
        expected.insert(e.sha256, e.name);
    for (auto it = exported.cbegin(); it != exported.cend(); ++it)
        got.insert(it.value(), it.key());
    QCOMPARE(got.uniqueKeys(), expected.uniqueKeys());
}

void AcceptanceTest::exportWithFullPaths()
{
    const QMap<QString, QByteArray> exported = exportAll(QStringLiteral("true"));
    QCOMPARE(exported.size(), entries.size());
    for (const AcceptanceFixture::Entry &e : qAsConst(entries)) {
        const QString path = runFolder() + QLatin1Char('/') + e.folder + e.name;
        QVERIFY2(exported.contains(path), qPrintable(path));
        QCOMPARE(exported.value(path), e.sha256);
    }
}

void AcceptanceTest::sameFilesAsTskRecover()
{
    const QString tskOut = work.filePath(QStringLiteral("tsk_recover"));
    QString output;
    QVERIFY2(TestImage::run(QStringLiteral("tsk_recover"), {QStringLiteral("-e"), imagePath, tskOut}, &output),
             qPrintable(output));
    QMap<QString, QByteArray> theirs = TestFiles::hashesBelow(tskOut);
    // Differences the engine makes on purpose:
    // - it never reports empty files, tsk_recover writes them out;
    for (auto it = theirs.begin(); it != theirs.end();) {
        if (QFileInfo(tskOut + QLatin1Char('/') + it.key()).size() == 0)
            it = theirs.erase(it);
        else
            ++it;
    }
    // - FAT's own system files ($MBR, $FAT1, ...) are not files of the user:
    //   tsk_recover does not write them either, so nothing to allow for;
    // - deleted vault names are repaired only by a scan for vaults (below),
    //   so a scan of all files reports "_onfig.dat" just as tsk_recover does.

    QMap<QString, QByteArray> ours;
    const QString run = runFolder() + QLatin1Char('/');
    const QMap<QString, QByteArray> exported = TestFiles::hashesBelow(work.filePath(QStringLiteral("export-true")));
    for (auto it = exported.cbegin(); it != exported.cend(); ++it)
        ours.insert(it.key().mid(run.size()), it.value());
    QCOMPARE(ours.keys(), theirs.keys());
    QCOMPARE(ours, theirs);
}

void AcceptanceTest::vaultScanRepairsNames()
{
    QSignalSpy found(model, &RecoveryModel::newFileRecover);
    QSignalSpy done(model, &RecoveryModel::workerTaskFinished);
    model->onStartRecovery(QLatin1String(serial), QStringList(), true); // the vault box alone
    QVERIFY(done.wait(120000));
    QTRY_COMPARE_WITH_TIMEOUT(model->pendingFiles(), 0, 60000);
    QMap<QString, QByteArray> got;
    for (const QList<QVariant> &arguments : qAsConst(found)) {
        const FileModel record = arguments.first().value<FileModel>();
        got.insert(QFileInfo(record.displayPath).fileName(), TestImage::sha256(TestImage::readContainer(record.storedPath)));
    }
    QMap<QString, QByteArray> expected;
    for (const AcceptanceFixture::Entry &e : qAsConst(entries))
        if (e.inVault)
            expected.insert(e.vaultName, e.sha256);
    QVERIFY(expected.contains(QStringLiteral("config.dat")));
    QCOMPARE(got, expected);
}

void AcceptanceTest::workingStoreGoesWithTheModel()
{
    const QString base = RecoveryModel::basePath();
    QVERIFY(QFileInfo::exists(base));
    delete model;
    model = nullptr;
    QVERIFY(!QFileInfo::exists(base));
    for (const FileModel &record : qAsConst(records))
        QVERIFY(!QFileInfo::exists(record.storedPath));
}

QTEST_MAIN(AcceptanceTest)
#include "acceptancetest.moc"

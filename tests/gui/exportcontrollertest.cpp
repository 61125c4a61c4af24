/*
 * Drives ExportController through whole exports against a results fixture built once in a
 * temporary work folder, checking the progress dialog, the exportingChanged signal, the closing
 * message box and the SHA-256 of each copy written. initTestCase swaps the controller's static
 * folder chooser for a lambda that counts its calls and returns chosenFolder, and cleanupTestCase
 * sets it back to null. init gives every test a fresh numbered export folder, so no test sees
 * another's copies. cleanup waits until no modal widget is left. MessageBoxAnswerer answers each
 * box with Ok, and the tests read the texts, icons and details it keeps.
 */
#include "exportcontroller.h"

#include "guitestenvironment.h"
#include "messageboxanswerer.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "resultsfixture.h"
#include "testimage.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class ExportControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exportWritesEveryFileAndReportsItsEnd();
    void missingCopyIsNamedAtTheEnd();
    void abortStopsAtOnce();
    void noRun_data();
    void noRun();

private:
    QString exportFolder();
    QMap<QString, QString> storedPaths() const;

    // Created in initTestCase; the whole test case stops there if it is not valid.
    std::unique_ptr<GuiTestEnvironment> env;
    QTemporaryDir work;
    // Built under work in initTestCase; its records, pathOf values and sha256 table are what every
    // export is checked against.
    ResultsFixture fixture;
    // What the chooser lambda returns; init sets a new folder each time, and noRun may set it
    // empty or to the working store.
    QString chosenFolder;
    // Reset in init, so a test can show that a second start or an empty selection never reached
    // the chooser.
    int chooserCalls = 0;
    // Never reset, so exportFolder hands out export1, export2 and so on across the whole run.
    int folders = 0;
};

void ExportControllerTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    QVERIFY(work.isValid());
    QString error;
    QVERIFY2(fixture.build(work.path(), &error), qPrintable(error));
    // A static hook that outlives any one controller, so it is set once here and cleared in
    // cleanupTestCase.
    ExportController::setFolderChooser([this](QWidget *, const QString &, const QString &) {
        ++chooserCalls;
        return chosenFolder;
    });
}

void ExportControllerTest::cleanupTestCase()
{
    ExportController::setFolderChooser(nullptr);
}

void ExportControllerTest::init()
{
    chooserCalls = 0;
    chosenFolder = exportFolder();
}

void ExportControllerTest::cleanup()
{
    // Polls rather than checks once, giving a closing message box or dialog time to go before the
    // next test starts.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QString ExportControllerTest::exportFolder()
{
    // The pre-increment makes the first folder export1; mkpath creates it before the chooser hands
    // it out.
    const QString folder = work.filePath(QStringLiteral("export%1").arg(++folders));
    QDir().mkpath(folder);
    return folder;
}

QMap<QString, QString> ExportControllerTest::storedPaths() const
{
    QMap<QString, QString> stored;
    // Maps every record's display path to its stored copy; start receives the whole map along with
    // the list of selected paths.
    for (const FileModel &record : fixture.records)
        stored.insert(record.displayPath, record.storedPath);
    return stored;
}

void ExportControllerTest::exportWritesEveryFileAndReportsItsEnd()
{
    QWidget page;
    ExportController exporter(&page);
    QSignalSpy exporting(&exporter, &ExportController::exportingChanged);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    // Before any export a scan may start; once start runs, scanMayStart must turn false until the
    // export ends.
    QVERIFY(exporter.scanMayStart());
    exporter.start({fixture.pathOf(QStringLiteral("big.bin")), fixture.pathOf(QStringLiteral("notes"))},
                   storedPaths());
    QVERIFY(exporter.isExporting());
    QVERIFY(!exporter.scanMayStart());
    // findChild on the page finds the dialog, so the controller's progress dialog must be a
    // descendant of the page it was given.
    auto *progress = page.findChild<ProgressDialog *>();
    QVERIFY(progress && progress->isVisible());
    // A second export waits for the first: it is not even asked for.
    exporter.start({fixture.pathOf(QStringLiteral("notes"))}, storedPaths());
    QCOMPARE(chooserCalls, 1);
    // The copy runs while the event loop turns, so the test polls for up to 60 seconds until the
    // final box has been shown.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("Recovering of selected files is completed."));
    QVERIFY(!exporter.isExporting());
    QVERIFY(exporter.scanMayStart());
    QVERIFY(!progress->isVisible());
    // Exactly two signals, true at the start and false at the end; the ignored second start
    // emitted nothing.
    QCOMPARE(exporting.count(), 2);
    QCOMPARE(exporting.at(0).first().toBool(), true);
    QCOMPARE(exporting.at(1).first().toBool(), false);
    // Each copy lands directly in the chosen folder under its bare name, and its hash must equal
    // the fixture's hash of the original.
    for (const char *name : {"big.bin", "notes"})
        QCOMPARE(TestImage::fileSha256(chosenFolder + QLatin1Char('/') + QLatin1String(name)), fixture.sha256.value(name));
}

void ExportControllerTest::missingCopyIsNamedAtTheEnd()
{
    QWidget page;
    ExportController exporter(&page);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QMap<QString, QString> stored = storedPaths();
    const QString notes = fixture.pathOf(QStringLiteral("notes"));
    // Points the stored copy of notes at a path that does not exist under work, so that file alone
    // fails.
    stored[notes] = work.filePath(QStringLiteral("no such copy"));
    exporter.start({notes, fixture.pathOf(QStringLiteral("sheet.txt"))}, stored);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    // The count is of failed files against the files chosen: 1 of the 2 here.
    QCOMPARE(answerer.texts.first(), QStringLiteral("1 of 2 files could not be recovered."));
    QCOMPARE(answerer.icons.first(), QMessageBox::Warning);
    // The details part of the box must hold the error for the missing copy.
    QVERIFY(!answerer.details.first().isEmpty());
    // Only the good file reached the folder: the failed one left nothing behind, not even an empty
    // file.
    QCOMPARE(ResultsFixture::namesBelow(chosenFolder), QStringList{QStringLiteral("sheet.txt")});
}

void ExportControllerTest::abortStopsAtOnce()
{
    QWidget page;
    ExportController exporter(&page);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    exporter.start({fixture.pathOf(QStringLiteral("big.bin"))}, storedPaths());
    QVERIFY(exporter.isExporting());
    // The spy is made after start, so the one signal it counts is the one abort sends.
    QSignalSpy exporting(&exporter, &ExportController::exportingChanged);
    exporter.abort();
    QVERIFY(!exporter.isExporting());
    // abort must end the export at once, with no event processing, signal included.
    QCOMPARE(exporting.count(), 1);
    QVERIFY(!page.findChild<ProgressDialog *>()->isVisible());
    // What the stopped worker still had queued says nothing.
    QCoreApplication::processEvents();
    // Even after queued events are delivered, an aborted export shows no box.
    QVERIFY(answerer.texts.isEmpty());
    const QString target = chosenFolder + QStringLiteral("/big.bin");
    // big.bin may be absent if the abort came first, but if it exists it must be complete.
    if (QFileInfo::exists(target))
        QCOMPARE(TestImage::fileSha256(target), fixture.sha256.value("big.bin"));
}

void ExportControllerTest::noRun_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("boxes");
    // An empty answer from the chooser is a cancelled question: no export and no box.
    QTest::newRow("the question cancelled") << QString() << 0;
    // Choosing the working store itself is refused with one box, and no export starts.
    QTest::newRow("into the working store") << "{store}" << 1;
}

void ExportControllerTest::noRun()
{
    QFETCH(QString, folder);
    QFETCH(int, boxes);
    // The data value "{store}" is replaced here by RecoveryModel::basePath().
    chosenFolder = folder == QLatin1String("{store}") ? RecoveryModel::basePath() : folder;
    QWidget page;
    ExportController exporter(&page);
    QSignalSpy exporting(&exporter, &ExportController::exportingChanged);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    exporter.start({fixture.pathOf(QStringLiteral("notes"))}, storedPaths());
    // Both rows ask once; the refusal or the cancel comes after the answer.
    QCOMPARE(chooserCalls, 1);
    QVERIFY(!exporter.isExporting());
    QCOMPARE(exporting.count(), 0);
    QCOMPARE(answerer.texts.size(), boxes);
    // Nothing to export asks nothing.
    exporter.start({}, storedPaths());
    QCOMPARE(chooserCalls, 1);
}

QTEST_MAIN(ExportControllerTest)
#include "exportcontrollertest.moc"

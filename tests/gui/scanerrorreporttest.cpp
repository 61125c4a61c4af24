/*
 * Tests ScanErrorReport, which starts a scan with begin(device), counts found files, gathers
 * distinct error texts, and turns them into a status line and a summary. The cases cover the
 * report with no errors, an opening that depends on whether anything was found, a list of at most
 * five errors with a "(n more)" tail, the reset done by begin, and the detection of a device file
 * the user may not read. They also cover the explanation and status written for each way an open
 * through the desktop's disk service can fail. The access cases need a user without read rights,
 * so under root they rerun themselves through UnprivilegedRun.
 */
#include "scanerrorreport.h"

#include "scanerrortally.h"
#include "unprivilegedrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class ScanErrorReportTest : public QObject
{
    Q_OBJECT
private slots:
    void nothingToSayWithoutErrors();
    void summary_data();
    void summary();
    void beginForgetsTheLastScan();
    void readDenied();
    void accessRequest_data();
    void accessRequest();
};

void ScanErrorReportTest::nothingToSayWithoutErrors()
{
    ScanErrorReport report;
    report.begin(QStringLiteral("/dev/sdz1"));
    // A report with no errors yields an empty summary, both before and after a file is found.
    QVERIFY(report.summary().isEmpty());
    report.addFound();
    QVERIFY(!report.hasErrors());
    QVERIFY(report.summary().isEmpty());
}

void ScanErrorReportTest::summary_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("more");
    // Five errors at most are listed: eight errors list five and end with "(3 more)".
    QTest::newRow("nothing found") << 0 << 1 << "The scan found no files because of errors." << 1 << false;
    QTest::newRow("some found") << 3 << 2 << "The scan ended with errors; some files may be missing." << 2 << false;
    QTest::newRow("many errors") << 0 << 8 << "The scan found no files because of errors." << 5 << true;
    // errors -1: the walk listed nothing at all.
    QTest::newRow("nothing listed") << 0 << -1
                                    << "The file system on the drive looks damaged: nothing on it could be listed, "
                                       "so the scan found no files."
                                    << 0 << false;
}

void ScanErrorReportTest::summary()
{
    QFETCH(int, found);
    QFETCH(int, errors);
    QFETCH(QString, opening);
    QFETCH(int, listed);
    QFETCH(bool, more);
    ScanErrorReport report;
    // A device path that does not exist, so no help about read rights may appear (checked at the
    // end).
    report.begin(QStringLiteral("/nonexistent/vyr-drive"));
    for (int i = 0; i < found; ++i)
        report.addFound();
    for (int i = 0; i < errors; ++i) {
        report.addError(QStringLiteral("error %1").arg(i));
        // Each text is added twice; the report must count and list it only once.
        report.addError(QStringLiteral("error %1").arg(i)); // the same text twice is one error
    }
    // The tally's nothing-listed text, given as an error, selects the damaged-file-system opening.
    if (errors < 0)
        report.addError(QLatin1String(ScanErrorTally::nothingListedText));
    // With no more specific cause, the status line is the given text behind "Scan error: ".
    QCOMPARE(report.statusText(QStringLiteral("error 0")), QStringLiteral("Scan error: error 0"));
    const QString text = report.summary();
    QVERIFY2(text.startsWith(opening), qPrintable(text));
    // The first listed errors appear on lines of their own and the rest do not: for eight errors,
    // "\nerror 0" to "\nerror 4" are present and "\nerror 5" to "\nerror 7" are absent. For the
    // row with -1 errors the loop does not run.
    for (int i = 0; i < errors; ++i)
        QCOMPARE(text.contains(QStringLiteral("\nerror %1").arg(i)), i < listed);
    // errors minus listed gives the tail: 8 - 5 = 3 gives "(3 more)". The other rows give 0 or -1,
    // and those texts must not appear.
    QCOMPARE(text.contains(QStringLiteral("(%1 more)").arg(errors - listed)), more);
    // A missing drive is not a question of rights.
    QVERIFY(!text.contains(QStringLiteral("udev")));
}

void ScanErrorReportTest::beginForgetsTheLastScan()
{
    ScanErrorReport report;
    report.begin(QStringLiteral("/dev/a"));
    report.addError(QStringLiteral("cannot open"));
    // A second begin drops the first scan's errors and found count and takes the new device path.
    report.begin(QStringLiteral("/dev/b"));
    QVERIFY(!report.hasErrors());
    QCOMPARE(report.foundCount(), 0);
    QCOMPARE(report.devicePath(), QStringLiteral("/dev/b"));
}

void ScanErrorReportTest::readDenied()
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("sdz1"));
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A readable file, a missing file and an empty path all count as not denied.
    QVERIFY(!ScanErrorReport::readDenied(device));
    QVERIFY(!ScanErrorReport::readDenied(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!ScanErrorReport::readDenied(QString()));
    // Owner-write only removes read rights for everyone, the owner included.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QVERIFY(ScanErrorReport::readDenied(device));
    ScanErrorReport report;
    report.begin(device);
    // A plain "Permission denied" on a readable-denied device changes the status line and adds the
    // read-access help, including the disk group, to the summary.
    report.addError(QStringLiteral("could not open the drive \"%1\": Permission denied").arg(device));
    QCOMPARE(report.statusText(QStringLiteral("x")),
             QStringLiteral("Scan error: you may not read the drive %1").arg(device));
    QVERIFY(report.summary().contains(ScanErrorReport::readAccessHelp(device)));
    QVERIFY(report.summary().contains(QStringLiteral("disk")));
}

void ScanErrorReportTest::accessRequest_data()
{
    QTest::addColumn<QString>("error");
    // The expected explanation; %1 in it is replaced by the device path.
    QTest::addColumn<QString>("told"); // empty: no word of the desktop, no remedy
    QTest::addColumn<QString>("status"); // the status bar's line
    QTest::addColumn<bool>("help"); // the udev rule and the disk group follow
    const QString mayNotRead = QStringLiteral("Scan error: you may not read the drive %1");
    // Each row's error carries a suffix after "Permission denied" that says how the request
    // through the desktop ended; the suffix selects the explanation and the status line.
    QTest::newRow("refused by policy")
        << "could not open the drive \"%1\": Permission denied; authorisation was refused"
        << "The system refused access to the drive: its policy does not let you open it, or the password given was "
           "not accepted. Asking again helps only if you can give an administrator's password; otherwise ask an "
           "administrator for the access described below."
        << "Scan error: access to the drive %1 was refused" << true;
    QTest::newRow("prompt dismissed")
        << "could not open the drive \"%1\": Permission denied; the password prompt was dismissed"
        << "The password prompt for the drive was closed without an answer, so the drive was not opened. Start the "
           "scan again and enter an administrator's password when the desktop asks for it."
        << "Scan error: the password prompt for the drive %1 was dismissed" << true;
    QTest::newRow("no service") << "could not open the drive \"%1\": Permission denied; no udisks2 service"
                                << "The desktop could not be asked for access to the drive: there is no udisks2 service."
                                << mayNotRead << true;
    QTest::newRow("no prompt")
        << "could not open the drive \"%1\": Permission denied; no password prompt could be shown"
        << "The desktop was asked for access to the drive, but no password prompt could be shown: no authentication "
           "agent is running. Start the program in a desktop session, whose agent shows the prompt, or install the "
           "udev rule described below."
        << "Scan error: no password prompt could be shown for the drive %1" << true;
    // A busy drive calls for unmounting, not for rights, so this row expects no udev or disk-group
    // help.
    QTest::newRow("busy") << "could not open the drive \"%1\": Permission denied; the drive is in use: Error opening "
                             "device %1: Device or resource busy"
                          << "The drive is in use, so the desktop's disk service (udisks2) could not open it. "
                             "Unmount the drive (in the file manager, the eject or unmount button beside it, or "
                             "\"udisksctl unmount -b %1\"), leave it plugged in and start the scan again."
                          << "Scan error: the drive %1 is in use" << false;
    QTest::newRow("another device")
        << "could not open the drive \"%1\": Permission denied; udisks2 handed over a descriptor that is not of "
           "the drive: it is device 7:1, %1 is 8:17"
        << "The desktop's disk service (udisks2) handed over something other than the drive, so nothing was read."
        << mayNotRead << true;
    QTest::newRow("service failed")
        << "could not open the drive \"%1\": Permission denied; udisks2 could not open the drive: No such method"
        << "The desktop was asked for access to the drive, but its disk service (udisks2) could not open it."
        << mayNotRead << true;
    // With no desktop request, the explanation only names the drive the user may not read.
    QTest::newRow("not asked") << "could not open the drive \"%1\": Permission denied"
                               << "You may not read the drive %1." << mayNotRead << true;
    // Opened through the desktop, then a bad sector: not a question of rights.
    QTest::newRow("opened, then a read failed") << "could not read \"DCIM/a.jpg\" from the drive: Input/output error"
                                                << QString() << "Scan error: x" << false;
}

void ScanErrorReportTest::accessRequest()
{
    QFETCH(QString, error);
    QFETCH(QString, told);
    QFETCH(QString, status);
    QFETCH(bool, help);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("sdz1"));
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Leaves the fake device file unreadable, so the report sees a denied read.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    if (UnprivilegedRun::isRoot()) {
        // Root reads every file: the case runs again as a user without rights.
        QString output;
        const QString row = QLatin1String(QTest::currentDataTag());
        // The rerun is limited to this data row, and its output must report a PASS for that row.
        QVERIFY2(UnprivilegedRun::rerun(QStringLiteral("accessRequest:") + row, &output), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("PASS   : ScanErrorReportTest::accessRequest(%1)").arg(row)),
                 qPrintable(output));
        return;
    }
    if (told.contains(QLatin1String("%1")))
        told = told.arg(device);
    ScanErrorReport report;
    report.begin(device);
    report.addError(error.arg(device));
    const QString text = report.summary();
    // accessRequestText holds only the explanation, empty when the error is not about rights.
    QCOMPARE(report.accessRequestText(), told);
    QCOMPARE(report.statusText(QStringLiteral("x")), status.contains(QLatin1String("%1")) ? status.arg(device) : status);
    // Only an open through the desktop may say that access can be allowed at a prompt.
    QVERIFY2(!text.contains(QLatin1String("your password")), qPrintable(text));
    // The position of the help text, used both for the help column and for the order check below.
    const int helpAt = text.indexOf(ScanErrorReport::readAccessHelp(device));
    QCOMPARE(helpAt >= 0, help);
    if (told.isEmpty()) {
        QVERIFY2(!text.contains(QLatin1String("udev")), qPrintable(text));
        return;
    }
    // What happened first, then the remedy, then the engine's own words.
    const int toldAt = text.indexOf(told);
    const int errorAt = text.indexOf(error.arg(device));
    // toldAt > 0 requires the opening sentence to come first. Then the explanation, the help when
    // present, and the engine's error text must follow in that order.
    QVERIFY2(toldAt > 0 && errorAt > toldAt && (!help || (helpAt > toldAt && errorAt > helpAt)), qPrintable(text));
}

QTEST_GUILESS_MAIN(ScanErrorReportTest)
#include "scanerrorreporttest.moc"

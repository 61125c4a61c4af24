#include "scanerrorreport.h"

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
};

void ScanErrorReportTest::nothingToSayWithoutErrors()
{
    ScanErrorReport report;
    report.begin(QStringLiteral("/dev/sdz1"));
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
    QTest::newRow("nothing found") << 0 << 1 << "The scan found no files because of errors." << 1 << false;
    QTest::newRow("some found") << 3 << 2 << "The scan ended with errors; some files may be missing." << 2 << false;
    QTest::newRow("many errors") << 0 << 8 << "The scan found no files because of errors." << 5 << true;
}

void ScanErrorReportTest::summary()
{
    QFETCH(int, found);
    QFETCH(int, errors);
    QFETCH(QString, opening);
    QFETCH(int, listed);
    QFETCH(bool, more);
    ScanErrorReport report;
    report.begin(QStringLiteral("/nonexistent/vyr-drive"));
    for (int i = 0; i < found; ++i)
        report.addFound();
    for (int i = 0; i < errors; ++i) {
        report.addError(QStringLiteral("error %1").arg(i));
        report.addError(QStringLiteral("error %1").arg(i)); // the same text twice is one error
    }
    QCOMPARE(report.statusText(QStringLiteral("error 0")), QStringLiteral("Scan error: error 0"));
    const QString text = report.summary();
    QVERIFY2(text.startsWith(opening), qPrintable(text));
    for (int i = 0; i < errors; ++i)
        QCOMPARE(text.contains(QStringLiteral("\nerror %1").arg(i)), i < listed);
    QCOMPARE(text.contains(QStringLiteral("(%1 more)").arg(errors - listed)), more);
    // A missing drive is not a question of rights.
    QVERIFY(!text.contains(QStringLiteral("udev")));
}

void ScanErrorReportTest::beginForgetsTheLastScan()
{
    ScanErrorReport report;
    report.begin(QStringLiteral("/dev/a"));
    report.addError(QStringLiteral("cannot open"));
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
    QVERIFY(!ScanErrorReport::readDenied(device));
    QVERIFY(!ScanErrorReport::readDenied(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!ScanErrorReport::readDenied(QString()));
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QVERIFY(ScanErrorReport::readDenied(device));
    ScanErrorReport report;
    report.begin(device);
    report.addError(QStringLiteral("Error opening image file"));
    QCOMPARE(report.statusText(QStringLiteral("x")),
             QStringLiteral("Scan error: you may not read the drive %1").arg(device));
    QVERIFY(report.summary().contains(ScanErrorReport::readAccessHelp(device)));
    QVERIFY(report.summary().contains(QStringLiteral("disk")));
}

QTEST_GUILESS_MAIN(ScanErrorReportTest)
#include "scanerrorreporttest.moc"

/*
 * Checks ExportReport's counting: start(n) sets how many files were chosen and clears any earlier
 * errors, addError records one error, failedFiles counts the failures and details joins the error
 * lines with newlines. The rows fix two rules: an identical error repeated counts and shows once,
 * and failedFiles never exceeds the number of files chosen, even when details lists more lines.
 */
#include "exportreport.h"

#include <QtTest>

class ExportReportTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanExport();
    void failedFiles_data();
    void failedFiles();
    void startForgetsTheLastExport();
};

void ExportReportTest::cleanExport()
{
    ExportReport report;
    report.start(3);
    QVERIFY(!report.hasFailures());
    QCOMPARE(report.failedFiles(), 0);
    QCOMPARE(report.fileCount(), 3);
    // With no errors details is an empty string.
    QCOMPARE(report.details(), QString());
}

void ExportReportTest::failedFiles_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("details");
    // One missing stored copy is one failed file out of three.
    QTest::newRow("one missing copy") << 3 << QStringList{"/s/1 doesn't exist!"} << 1 << "/s/1 doesn't exist!";
    // The same error added again, once per chunk, is one failure and one line in details.
    QTest::newRow("a write failing chunk after chunk counts once")
        << 2 << QStringList{"Can't write to file /d/a!", "Can't write to file /d/a!", "Can't write to file /d/a!"}
        << 1 << "Can't write to file /d/a!";
    // Two different errors with only one file chosen count as one failure, yet details lists both,
    // in the order added.
    QTest::newRow("never more than the files chosen")
        << 1 << QStringList{"Can't write to file /d/a!", "Can't read file /d/a!"} << 1
        << "Can't write to file /d/a!\nCan't read file /d/a!";
    // Distinct errors for two files make two failures, their lines joined in the order added.
    QTest::newRow("every file") << 2 << QStringList{"/s/1 doesn't exist!", "/s/2 doesn't exist!"} << 2
                                << "/s/1 doesn't exist!\n/s/2 doesn't exist!";
}

void ExportReportTest::failedFiles()
{
    QFETCH(int, files);
    QFETCH(QStringList, errors);
    QFETCH(int, failed);
    QFETCH(QString, details);
    ExportReport report;
    report.start(files);
    for (const QString &error : errors)
        report.addError(error);
    QVERIFY(report.hasFailures());
    QCOMPARE(report.failedFiles(), failed);
    QCOMPARE(report.details(), details);
}

void ExportReportTest::startForgetsTheLastExport()
{
    ExportReport report;
    report.start(2);
    report.addError("/s/1 doesn't exist!");
    // The second start discards the first error, so the next error brings failedFiles to 1, not 2.
    report.start(5);
    QVERIFY(!report.hasFailures());
    QCOMPARE(report.fileCount(), 5);
    report.addError("/s/1 doesn't exist!");
    QCOMPARE(report.failedFiles(), 1);
}

QTEST_GUILESS_MAIN(ExportReportTest)
#include "exportreporttest.moc"

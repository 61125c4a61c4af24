/*
 * Checks the logger's output by capturing standard output. It covers the line layout after a time
 * stamp, that level 0 writes nothing, and that lines written from two threads at once never
 * interleave. It also checks the shape of the start and finish trace lines, which go through Qt's
 * message handler rather than standard output.
 */
#include "logger.h"
#include "stdoutcapture.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>


class LoggerTest : public QObject
{
    Q_OBJECT
private slots:
    void lineFormat_data();
    void lineFormat();
    void levelZeroIsDropped();
    void linesFromTwoThreadsStayWhole();
    void traceLineShape();
};

void LoggerTest::lineFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    // Only the base name of the file is written: the directory part is dropped, and the function
    // name passed to logAt does not appear in the line.
    QTest::newRow("engine file") << "modules/SleuthkitRecovery/recoverymodel.cpp" << "Start..."
                                 << "D recoverymodel.cpp 235 Start...";
    QTest::newRow("bare name") << "recoverymodel.cpp" << "Done." << "D recoverymodel.cpp 235 Done.";
    // As the row name says, the message holds text outside Latin-1, and the expected line shows
    // how the logger writes it, with '?' in it.
    QTest::newRow("outside latin-1") << "a/b.cpp" << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac")
                                     << QString::fromUtf8("D b.cpp 235 Gr\xc3\xbc\xc3\x9f ?");
    // A '%' followed by a digit must come out as it stands, so the message is never used as a
    // format string with arguments.
    QTest::newRow("percent sign kept") << "a/b.cpp" << "100%1.jpg" << "D b.cpp 235 100%1.jpg";
}

void LoggerTest::lineFormat()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    StdoutCapture capture;
    logAt(1, file.toUtf8().constData(), 235, "RecoveryModel::workerStarted") << message.toUtf8().constData();
    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 1);
    const QString line = lines.first();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d ")).match(line).hasMatch(),
             qPrintable(line));
    // The time stamp is hh:mm:ss.zzz plus a space, 13 characters such as "12:34:56.789 ", so
    // mid(13) starts at the level letter, which is "D" for level 1.
    QCOMPARE(line.mid(13), expected);
}

void LoggerTest::levelZeroIsDropped()
{
    StdoutCapture capture;
    logAt(0, __FILE__, __LINE__, Q_FUNC_INFO) << "invisible";
    // Both the stream form and the direct writer must drop level 0.
    writeLogLine(0, QStringLiteral("x.cpp"), 1, QString(), QStringLiteral("invisible"));
    QVERIFY(capture.lines().isEmpty());
}

void LoggerTest::linesFromTwoThreadsStayWhole()
{
    // Each writer logs 2000 lines of 200 equal letters. A line split or merged by the other thread
    // breaks either the count of 4000 or the regular expression below.
    const int perThread = 2000;
    StdoutCapture capture;
    auto writer = [](char tag) {
        return QThread::create([tag] {
            const QByteArray text(200, tag);
            for (int i = 0; i < perThread; ++i)
                logAt(1, "t.cpp", i, "writer") << text.constData();
        });
    };
    QScopedPointer<QThread> a(writer('a')), b(writer('b'));
    a->start();
    b->start();
    QVERIFY(a->wait(60000));
    QVERIFY(b->wait(60000));
    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 2 * perThread);
    const QRegularExpression whole(QStringLiteral("^\\S+ D t\\.cpp \\d+ (a{200}|b{200})$"));
    for (const QString &line : lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(80)));
}

namespace {
QStringList traced;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    traced << message;
}
} // namespace

void LoggerTest::traceLineShape()
{
    traced.clear();
    // The previous handler goes back straight after the two calls, so later output is not
    // swallowed by collect, which keeps only the message text.
    QtMessageHandler previous = qInstallMessageHandler(collect);
    traceStarted("VYRRecover::Slots::onProcess");
    traceFinished("VYRRecover::Slots::onProcess");
    qInstallMessageHandler(previous);
    QCOMPARE(traced.size(), 2);
    // Each trace line starts with a space, then a date, a time with milliseconds, a hexadecimal
    // number and the function name, and ends in STARTED or FINISHED.
    const QRegularExpression shape(QStringLiteral(
        "^ \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} 0x[0-9a-f]+ VYRRecover::Slots::onProcess (STARTED|FINISHED)$"));
    QVERIFY2(shape.match(traced[0]).hasMatch(), qPrintable(traced[0]));
    QVERIFY(traced[0].endsWith(QLatin1String(" STARTED")));
    QVERIFY(traced[1].endsWith(QLatin1String(" FINISHED")));
}

QTEST_GUILESS_MAIN(LoggerTest)
#include "loggertest.moc"

#include "debugoutput.h"

#include <QFile>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

#include <unistd.h>

// Standard error goes to a file while the test looks at what reached it.
class DebugOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void gathersLinesIntoFewWrites();

private:
    QByteArray written();

    QTemporaryFile file;
    int savedStderr = -1;
};

void DebugOutputTest::initTestCase()
{
    QVERIFY(file.open());
    std::fflush(stderr);
    savedStderr = ::dup(STDERR_FILENO);
    QVERIFY(::dup2(file.handle(), STDERR_FILENO) >= 0);
    qSetMessagePattern(QStringLiteral("%{type} %{message}"));
    DebugOutput::install();
}

void DebugOutputTest::cleanupTestCase()
{
    qInstallMessageHandler(nullptr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
}

QByteArray DebugOutputTest::written()
{
    QFile copy(file.fileName());
    copy.open(QIODevice::ReadOnly);
    return copy.readAll();
}

void DebugOutputTest::gathersLinesIntoFewWrites()
{
    DebugOutput::flush();
    const qint64 before = written().size();
    qDebug() << "first";
    qDebug() << "second";
    // Held in the buffer, not written line by line.
    QCOMPARE(written().size(), before);
    // A warning goes out at once, after everything before it.
    qWarning() << "third";
    QVERIFY(written().endsWith("debug first\ndebug second\nwarning third\n"));

    // A full buffer goes out without a warning.
    const qint64 afterWarning = written().size();
    const QString line(1000, QLatin1Char('x'));
    for (int i = 0; i < 70; ++i)
        qDebug().noquote() << line;
    QVERIFY(written().size() >= afterWarning + 64 * 1024);
    DebugOutput::flush();
    QCOMPARE(written().size(), afterWarning + 70 * qint64(line.size() + 7));
}

QTEST_GUILESS_MAIN(DebugOutputTest)
#include "debugoutputtest.moc"

#include "shutdownsignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <csignal>

class ShutdownSignalsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endsEventLoop_data();
    void endsEventLoop();
};

void ShutdownSignalsTest::initTestCase()
{
    ShutdownSignals::install();
    // A second install changes nothing.
    ShutdownSignals::install();
    QCOMPARE(QCoreApplication::instance()->findChildren<ShutdownSignals *>().size(), 1);
}

void ShutdownSignalsTest::endsEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, as at a logout") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void ShutdownSignalsTest::endsEventLoop()
{
    QFETCH(int, signalNumber);
    ShutdownSignals *handler = QCoreApplication::instance()->findChild<ShutdownSignals *>();
    QVERIFY(handler);
    QSignalSpy received(handler, &ShutdownSignals::received);
    // The event loop of the program, ended as a closed main window ends it.
    QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(60000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().at(0).toInt(), signalNumber);

    // Once is enough: the same signal again would end the program at once.
    struct sigaction now = {};
    QCOMPARE(::sigaction(signalNumber, nullptr, &now), 0);
    QVERIFY(now.sa_handler == SIG_DFL);
}

QTEST_GUILESS_MAIN(ShutdownSignalsTest)
#include "shutdownsignalstest.moc"

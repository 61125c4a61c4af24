/*
 * Checks the options record a scan is started with: a new record holds empty, false and zero
 * values, the setters fill each field and trace the filter and the three flags as debug lines, and
 * one shared record sent through queued connections reaches two receivers on another thread as
 * that same record.
 */
#include "recoveryoptions.h"

#include <QThread>
#include <QtTest>

// Receives options through queued connections, as the controller does.
class OptionsReceiver : public QObject
{
    Q_OBJECT
public:
    // Stays null until take runs, so the test can wait for it to be set.
    VYRRecover::SharedOptions received;
public slots:
    void take(VYRRecover::SharedOptions options) { received = options; }
};

class OptionsSender : public QObject
{
    Q_OBJECT
signals:
    // Carries the shared record; queued delivery of this type needs it registered with the
    // meta-type system first.
    void send(VYRRecover::SharedOptions options);
};

class RecoveryOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordIsEmpty();
    void settersFillAndTrace();
    void queuedReceiversShareOneRecord();
};

void RecoveryOptionsTest::freshRecordIsEmpty()
{
    const RecoveryOptions options;
    QVERIFY(options.drive.isEmpty());
    QVERIFY(options.filter.isEmpty());
    QCOMPARE(options.doVaults, false);
    QCOMPARE(options.doAllocated, false);
    QCOMPARE(options.doUnallocated, false);
    QCOMPARE(options.fsType, 0);
    QCOMPARE(options.imgType, 0);
}

void RecoveryOptionsTest::settersFillAndTrace()
{
    RecoveryOptions options;
    options.setDrive(QStringLiteral("/dev/sdb1"));
    // The debug line must come out exactly as given or the test fails; an empty list traces as
    // "()".
    QTest::ignoreMessage(QtDebugMsg, "filter set to ()");
    options.setFilter(QStringList());
    QTest::ignoreMessage(QtDebugMsg, "filter set to (\"JPG\", \"PNG\")");
    options.setFilter({QStringLiteral("JPG"), QStringLiteral("PNG")});
    QTest::ignoreMessage(QtDebugMsg, "doVaults set to true");
    options.setDoVaults(true);
    QTest::ignoreMessage(QtDebugMsg, "doUnallocated set to true");
    options.setDoUnallocated(true);
    QTest::ignoreMessage(QtDebugMsg, "doAllocated set to false");
    options.setDoAllocated(false);
    options.setFsType(3);
    options.setImgType(1);
    QCOMPARE(options.drive, QStringLiteral("/dev/sdb1"));
    QCOMPARE(options.filter, QStringList({"JPG", "PNG"}));
    QVERIFY(options.doVaults && options.doUnallocated && !options.doAllocated);
    QCOMPARE(options.fsType, 3);
    QCOMPARE(options.imgType, 1);
}

void RecoveryOptionsTest::queuedReceiversShareOneRecord()
{
    VYRRecover::registerSharedOptions();
    // A second registration must give back the id the type is already known by under its full
    // name.
    QCOMPARE(VYRRecover::registerSharedOptions(), QMetaType::type("VYRRecover::SharedOptions"));
    QThread thread;
    OptionsReceiver first, second;
    first.moveToThread(&thread);
    second.moveToThread(&thread);
    OptionsSender sender;
    connect(&sender, &OptionsSender::send, &first, &OptionsReceiver::take, Qt::QueuedConnection);
    // The string-based connect only succeeds if the type was registered under exactly this name.
    QVERIFY(connect(&sender, SIGNAL(send(VYRRecover::SharedOptions)), &second,
                    SLOT(take(VYRRecover::SharedOptions)), Qt::QueuedConnection));
    thread.start();
    VYRRecover::SharedOptions options(new RecoveryOptions);
    options->setDrive(QStringLiteral("/dev/sdc"));
    emit sender.send(options);
    QTRY_VERIFY(first.received && second.received);
    // Stopping the thread before reading the fields means no slot can still be writing them.
    thread.quit();
    thread.wait();
    // Equal raw pointers show both receivers got the one record that was sent, not copies.
    QCOMPARE(first.received.data(), options.data());
    QCOMPARE(second.received.data(), options.data());
}

QTEST_GUILESS_MAIN(RecoveryOptionsTest)
#include "recoveryoptionstest.moc"

/*
 * Tests a warning catcher from decoderwarnings.h. One test checks which warning texts count as
 * damage. Others check that nested catchers put the earlier Qt message handler back and pass every
 * message on to it. Another checks that a catcher on one thread neither sees nor ends another
 * thread's catcher. The last checks that a handler installed meanwhile stays in place. The
 * namespace handler collect appends each message to the shared list seen, which is what the
 * handler tests compare.
 */
#include "decoderwarnings.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// Shared by collect and collectOther; each test that reads it clears it first.
QStringList seen;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    seen << message;
}
} // namespace

class DecoderWarningsTest : public QObject
{
    Q_OBJECT
private slots:
    void meansDamage_data();
    void meansDamage();
    void handlerPutBackByTheLast();
    void eachThreadItsOwn();
    void handlerInstalledMeanwhileStays();
};

void DecoderWarningsTest::meansDamage_data()
{
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("damage");
    QTest::newRow("jpeg data") << "Corrupt JPEG data: premature end of data segment" << true;
    QTest::newRow("end of file") << "Premature end of JPEG file" << true;
    QTest::newRow("truncated") << "Image truncated" << true;
    // An iCCP profile warning is expected not to count as damage.
    QTest::newRow("harmless profile") << "libpng warning: iCCP: too short" << false;
}

void DecoderWarningsTest::meansDamage()
{
    QFETCH(QString, warning);
    QFETCH(bool, damage);
    QCOMPARE(DecoderWarnings::meansDamage(warning), damage);
}

void DecoderWarningsTest::handlerPutBackByTheLast()
{
    seen.clear();
    // collect sits under both catchers, so it must receive what they catch; before is kept to
    // restore the earlier handler at the end.
    const QtMessageHandler before = qInstallMessageHandler(collect);
    {
        DecoderWarnings outer;
        {
            DecoderWarnings inner;
            qWarning("Corrupt JPEG data: inner");
            QVERIFY(inner.damageSeen());
        }
        // The inner catcher took the first warning, so the outer one has recorded nothing yet.
        QVERIFY(!outer.damageSeen());
        qWarning("Corrupt JPEG data: outer");
        QCOMPARE(outer.damage(), QStringLiteral("Corrupt JPEG data: outer"));
    }
    // Every message went on to the handler before, which is in place again.
    const QtMessageHandler after = qInstallMessageHandler(before);
    QVERIFY(after == &collect);
    QCOMPARE(seen, QStringList({"Corrupt JPEG data: inner", "Corrupt JPEG data: outer"}));
}

void DecoderWarningsTest::eachThreadItsOwn()
{
    // A catcher on another thread ends while this one still catches.
    DecoderWarnings here;
    std::atomic<bool> otherSaw {false};
    // Written on the worker thread and read here only after wait() returns, hence the atomic.
    QThread *other = QThread::create([&otherSaw] {
        DecoderWarnings there;
        qWarning("Premature end of JPEG file");
        otherSaw = there.damageSeen();
    });
    other->start();
    QVERIFY(other->wait(30000));
    delete other;
    QVERIFY(otherSaw);
    // The other thread's warning did not reach this thread's catcher.
    QVERIFY(!here.damageSeen());
    qWarning("Corrupt JPEG data: here");
    QVERIFY(here.damageSeen());
}

// The prefix shows in seen which of the two handlers received a message.
void collectOther(QtMsgType, const QMessageLogContext &, const QString &message)
{
    seen << QStringLiteral("other: ") + message;
}

// A handler installed over the catcher's while it lives (a log of the
// program's own, on another thread) is not undone by the catcher's end.
void DecoderWarningsTest::handlerInstalledMeanwhileStays()
{
    seen.clear();
    const QtMessageHandler before = qInstallMessageHandler(collect);
    {
        DecoderWarnings catcher;
        // Installs collectOther over the catcher's handler while the catcher is still alive.
        std::unique_ptr<QThread> other(QThread::create([] { qInstallMessageHandler(collectOther); }));
        other->start();
        QVERIFY(other->wait(30000));
    }
    // Expected to reach collectOther only: seen ends up holding only its prefixed copy, nothing
    // from collect.
    qWarning("after");
    const QtMessageHandler after = qInstallMessageHandler(before);
    QVERIFY(after == &collectOther);
    QCOMPARE(seen, QStringList({"other: after"}));
}

QTEST_GUILESS_MAIN(DecoderWarningsTest)
#include "decoderwarningstest.moc"

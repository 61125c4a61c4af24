/*
 * Drives VersionManager against a loopback HTTPS server that plays the update endpoint. It checks
 * the query the manager sends, how it turns the XML answer and status into versionCheckComplete,
 * which servers it refuses, and how it reports failures through checkFailed. initTestCase creates
 * a test authority, the accepted identity and several identities the checker must refuse, and
 * makes the TLS layer trust them. init gives each test function reset settings and a fresh server
 * carrying the accepted identity. A check counts as over once the manager owns no QNetworkReply,
 * which idle tests.
 */
#include "guitestenvironment.h"
#include "loopbackhttpsserver.h"
#include "testcertificates.h"
#include "versionmanager.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// A well-formed announcement; with status 200, answers expects it to give one versionCheckComplete
// carrying its url, version and note.
const QByteArray Announcement = "<update><url>https://dl.vyrsecurity.com/recovery.tar.gz</url>"
                                "<version>1.0.200</version><releasenote>Faster scans</releasenote></update>";

using Signal = QList<QVariant>;

// The arguments of versionCheckComplete: whether a newer version exists, then the url, version and
// note.
Signal announced(const QString &url, const QString &version, const QString &note)
{
    return {true, url, version, note};
}

// The arguments of an up-to-date report: false and three empty strings.
Signal latest()
{
    return {false, QString(), QString(), QString()};
}

// Answer holds the status, the body, and whether the server holds the request unanswered; answer
// makes one that is sent.
LoopbackHttpsServer::Answer answer(int status, const QByteArray &body = QByteArray())
{
    return {status, body, false};
}

// A held answer is never sent and stands for a server that stalls after reading the request.
LoopbackHttpsServer::Answer held()
{
    return {200, QByteArray(), true};
}

// A check has ended once its reply is released.
bool idle(VersionManager &manager)
{
    // Looks for replies among the manager's children, so it holds only while the manager parents
    // its replies.
    return manager.findChildren<QNetworkReply *>().isEmpty();
}
} // namespace

// Registers Answer as a metatype so it can be a test data column.
Q_DECLARE_METATYPE(LoopbackHttpsServer::Answer)

class VersionManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void query_data();
    void query();
    void answers_data();
    void answers();
    void untrustedServer_data();
    void untrustedServer();
    void plainHttpIsNotBelieved();
    void checksOneAfterAnother();
    void manualCheckDuringSlowAutomaticOne_data();
    void manualCheckDuringSlowAutomaticOne();
    void serverThatNeverAnswers();
    void unreachableServer_data();
    void unreachableServer();
    void endpoint_data();
    void endpoint();

private:
    void startCheck(VersionManager &manager, bool silent);

    std::unique_ptr<GuiTestEnvironment> env;
    QTemporaryDir folder;
    std::unique_ptr<TestCertificates> certificates;
    // maker is the identity the checker accepts; untrusted maps a row name to an identity it must
    // refuse.
    TestCertificates::Identity maker;
    QHash<QString, TestCertificates::Identity> untrusted;
    std::unique_ptr<LoopbackHttpsServer> server;
};

void VersionManagerTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    // Loopback only, whatever the environment says about proxies.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);

    QVERIFY(folder.isValid());
    // The accepted subject has one label before the domain and the organisation name in full; each
    // untrusted identity below changes one part of it or its issuer.
    const QString makerSubject = QStringLiteral("/CN=update.vyrsecurity.com/O=VYR Security Ltd.");
    certificates.reset(new TestCertificates(folder.path()));
    maker = certificates->issue(makerSubject);
    QVERIFY(!maker.isNull());
    untrusted.insert(QStringLiteral("two labels"),
                     certificates->issue(QStringLiteral("/CN=a.b.vyrsecurity.com/O=VYR Security Ltd.")));
    untrusted.insert(QStringLiteral("bare domain"),
                     certificates->issue(QStringLiteral("/CN=vyrsecurity.com/O=VYR Security Ltd.")));
    untrusted.insert(QStringLiteral("organisation without blank"),
                     certificates->issue(QStringLiteral("/CN=update.vyrsecurity.com/O=VYR Security")));
    // self-signed and unknown authority carry the same subject. Only the first is added to the TLS
    // trust store below, so only it passes the handshake.
    untrusted.insert(QStringLiteral("self-signed"), certificates->selfSigned(makerSubject));
    untrusted.insert(QStringLiteral("unknown authority"), certificates->selfSigned(makerSubject));
    for (const TestCertificates::Identity &identity : qAsConst(untrusted))
        QVERIFY(!identity.isNull());

    // The TLS layer trusts the test authority and the self-signed server, so
    // that only the checker's own test turns those away.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificates->authority());
    configuration.addCaCertificate(untrusted.value(QStringLiteral("self-signed")).certificate);
    // Set as the default before any manager exists, so every reply in this run uses it.
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void VersionManagerTest::init()
{
    // Resetting the settings keeps an endpoint stored by one endpoint row from leaking into the
    // next test.
    env->resetSettings();
    // A fresh server for each test function starts its request and connection counts at zero.
    server.reset(new LoopbackHttpsServer);
    server->setIdentity(maker.certificate, maker.key);
    QVERIFY(server->start());
}

void VersionManagerTest::startCheck(VersionManager &manager, bool silent)
{
    // Sets the loopback endpoint and the two usual query items, then starts the check; silent is
    // the automatic kind, which reports less.
    manager.setUrl(server->url(QStringLiteral("/cfu_recovery.php")));
    manager.addQueryItem(QStringLiteral("ver"), QStringLiteral("1.0.165"));
    manager.addQueryItem(QStringLiteral("lang"), QStringLiteral("en_US"));
    manager.checkVersion(silent);
}

void VersionManagerTest::query_data()
{
    QTest::addColumn<QStringList>("items"); // key, value, key, value, ...
    QTest::addColumn<QByteArray>("query");
    // In the query, items are sorted by key with os=linux added among them, whatever order they
    // were added in.
    QTest::newRow("added in order") << QStringList{"lang", "de_DE", "ver", "1.0.165"}
                                    << QByteArray("lang=de_DE&os=linux&ver=1.0.165");
    QTest::newRow("added backwards") << QStringList{"ver", "1.0.165", "lang", "fr_FR"}
                                     << QByteArray("lang=fr_FR&os=linux&ver=1.0.165");
    // A key added again replaces its value instead of being repeated.
    QTest::newRow("language replaced") << QStringList{"lang", "en_US", "ver", "1.0.165", "lang", "nl_NL"}
                                       << QByteArray("lang=nl_NL&os=linux&ver=1.0.165");
    // An empty value is still sent, as lang=.
    QTest::newRow("system language") << QStringList{"ver", "1.0.165", "lang", ""}
                                     << QByteArray("lang=&os=linux&ver=1.0.165");
    QTest::newRow("no items added") << QStringList() << QByteArray("os=linux");
}

void VersionManagerTest::query()
{
    QFETCH(QStringList, items);
    QFETCH(QByteArray, query);
    VersionManager manager;
    manager.setUrl(server->url(QStringLiteral("/cfu_recovery.php")));
    for (int i = 0; i + 1 < items.size(); i += 2)
        manager.addQueryItem(items.at(i), items.at(i + 1));
    manager.checkVersion(true);
    // QTRY keeps the event loop running while it waits, because the request travels
    // asynchronously.
    QTRY_COMPARE(server->requests().size(), 1);
    // A plain GET of the endpoint with the query.
    QCOMPARE(server->requests().first(), "GET /cfu_recovery.php?" + query + " HTTP/1.1");
}

void VersionManagerTest::answers_data()
{
    QTest::addColumn<LoopbackHttpsServer::Answer>("response");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QList<Signal>>("expected");

    const Signal newer = announced("https://dl.vyrsecurity.com/recovery.tar.gz", "1.0.200", "Faster scans");
    QTest::newRow("announced") << answer(200, Announcement) << false << QList<Signal>{newer};
    QTest::newRow("announced to silent check") << answer(200, Announcement) << true << QList<Signal>{newer};
    // Tag names are matched without regard to case.
    QTest::newRow("tag names in any case")
        << answer(200, "<Update><URL>u</URL><Version>2</Version><ReleaseNote>n</ReleaseNote></Update>")
        << true << QList<Signal>{announced("u", "2", "n")};
    // An announcement without a non-empty release note is ignored entirely and gives no signal.
    QTest::newRow("release note missing") << answer(200, "<update><url>u</url><version>2</version></update>")
                                          << false << QList<Signal>();
    QTest::newRow("release note empty")
        << answer(200, "<update><url>u</url><version>2</version><releasenote/></update>") << false
        << QList<Signal>();
    // Only url elements directly under the root count: a nested one alone gives no announcement,
    // and next to a direct one it is ignored.
    QTest::newRow("nested url")
        << answer(200, "<update><links><url>u</url></links><version>2</version>"
                       "<releasenote>n</releasenote></update>")
        << false << QList<Signal>();
    QTest::newRow("nested url beside its own")
        << answer(200, "<update><url>top</url><links><url>deep</url></links><version>2</version>"
                       "<releasenote>n</releasenote></update>")
        << false << QList<Signal>{announced("top", "2", "n")};
    // When a tag repeats, the later value wins, so version 3 is announced.
    QTest::newRow("two versions")
        << answer(200, "<update><url>u</url><version>2</version><releasenote>n</releasenote>"
                       "<version>3</version></update>")
        << false << QList<Signal>{announced("u", "3", "n")};
    // The text inside child elements is joined into the note, and the XML comment is dropped.
    QTest::newRow("text inside joined")
        << answer(200, "<update><url>u</url><version>2</version>"
                       "<releasenote>Fixes <b>many</b> bugs<!-- not this --></releasenote></update>")
        << false << QList<Signal>{announced("u", "2", "Fixes many bugs")};
    QTest::newRow("not XML") << answer(200, "url=u&version=2&releasenote=n") << false << QList<Signal>();
    // A 404 means there is no newer version: a manual check reports it as latest, while a silent
    // check says nothing.
    QTest::newRow("404 to a manual check") << answer(404) << false << QList<Signal>{latest()};
    QTest::newRow("404 to a silent check") << answer(404) << true << QList<Signal>();
    // A 404 body is still read, so an announcement in it follows the latest report of a manual
    // check; a silent check sends only the announcement.
    QTest::newRow("404 carrying an announcement, manual")
        << answer(404, Announcement) << false << QList<Signal>{latest(), newer};
    QTest::newRow("404 carrying an announcement, silent")
        << answer(404, Announcement) << true << QList<Signal>{newer};
    // Any other status gives nothing, even with an XML body.
    QTest::newRow("server error") << answer(500, "<error/>") << false << QList<Signal>();
}

void VersionManagerTest::answers()
{
    QFETCH(LoopbackHttpsServer::Answer, response);
    QFETCH(bool, silent);
    QFETCH(QList<Signal>, expected);
    // The handler ignores the request target and always sends the row's answer.
    server->setHandler([response](const QByteArray &) { return response; });
    VersionManager manager;
    QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
    startCheck(manager, silent);
    QTRY_COMPARE(server->requests().size(), 1);
    // Waiting until idle after the request arrives ensures no signal can come after the
    // comparison.
    QTRY_VERIFY(idle(manager));
    // A QSignalSpy is a list of argument lists, so both the signals and their order are compared.
    QCOMPARE(QList<Signal>(complete), expected);
}

void VersionManagerTest::untrustedServer_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<bool>("handshake"); // whether the TLS layer accepts the server
    QTest::newRow("two labels") << "two labels" << true;
    QTest::newRow("bare domain") << "bare domain" << true;
    QTest::newRow("organisation without blank") << "organisation without blank" << true;
    QTest::newRow("self-signed") << "self-signed" << true;
    // Only the unknown authority fails the TLS handshake; the checker refuses the others itself
    // after encryption.
    QTest::newRow("unknown authority") << "unknown authority" << false;
}

// The request is aborted as soon as the connection is encrypted: the server
// never sees it, and a manual check reports nothing.
void VersionManagerTest::untrustedServer()
{
    QFETCH(QString, identity);
    QFETCH(bool, handshake);
    // The server would answer with an announcement, so any report would show the refusal had not
    // happened.
    server->setIdentity(untrusted.value(identity).certificate, untrusted.value(identity).key);
    server->setHandler([](const QByteArray &) { return answer(404, Announcement); });
    VersionManager manager;
    QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
    startCheck(manager, false);
    // checkVersion creates its reply before returning, so the reply can be spied on before the
    // event loop runs.
    auto *reply = manager.findChild<QNetworkReply *>();
    QVERIFY(reply);
    QSignalSpy encrypted(reply, &QNetworkReply::encrypted);
    QSignalSpy sslErrors(reply, &QNetworkReply::sslErrors);
    QTRY_VERIFY(idle(manager));
    // Every connection that was opened must end up closed.
    QTRY_COMPARE(server->closedConnections(), server->connections());
    QCOMPARE(server->connections(), 1);
    QCOMPARE(server->requests(), QList<QByteArray>());
    QCOMPARE(complete.count(), 0);
    QCOMPARE(encrypted.count(), handshake ? 1 : 0);
    // sslErrors is emitted exactly when the handshake fails.
    QCOMPARE(sslErrors.isEmpty(), handshake);
}

// Without TLS no certificate is tested, so no answer is believed.
void VersionManagerTest::plainHttpIsNotBelieved()
{
    // A server given no identity serves plain HTTP, as the next line confirms.
    server.reset(new LoopbackHttpsServer);
    QVERIFY(server->start());
    QVERIFY(server->url(QString()).startsWith(QLatin1String("http://")));
    // Both a 200 and a 404 are tried: the request still reaches the server, but neither an
    // announcement nor a latest report may follow.
    for (int status : {200, 404}) {
        server->setHandler([status](const QByteArray &) { return answer(status, Announcement); });
        VersionManager manager;
        QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
        // The request count is shared across both rounds, so each round waits for one more request
        // than before.
        const int before = server->requests().size();
        startCheck(manager, false);
        QTRY_COMPARE(server->requests().size(), before + 1);
        QTRY_VERIFY(idle(manager));
        QCOMPARE(complete.count(), 0);
    }
}

// The second check may go over the kept-alive connection of the first.
void VersionManagerTest::checksOneAfterAnother()
{
    // The second check differs only in its language, which the handler uses to tell the two
    // requests apart.
    server->setHandler([](const QByteArray &target) {
        if (target.contains("lang=de_DE"))
            return answer(404);
        return answer(200, Announcement);
    });
    VersionManager manager;
    QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
    startCheck(manager, false);
    QTRY_COMPARE(complete.count(), 1);
    QTRY_VERIFY(idle(manager));
    // Adding lang again replaces en_US, as the query test shows.
    manager.addQueryItem(QStringLiteral("lang"), QStringLiteral("de_DE"));
    manager.checkVersion(false);
    QTRY_COMPARE(complete.count(), 2);
    QCOMPARE(complete.at(0).at(0).toBool(), true);
    QCOMPARE(complete.at(1), latest());
    QTRY_VERIFY(idle(manager));
    // Two requests in all, so the first check is not repeated.
    QCOMPARE(server->requests().size(), 2);
}

void VersionManagerTest::manualCheckDuringSlowAutomaticOne_data()
{
    QTest::addColumn<bool>("waitForFirst");
    QTest::newRow("before the first handshake") << false;
    QTest::newRow("while the first is held") << true;
}

void VersionManagerTest::manualCheckDuringSlowAutomaticOne()
{
    // False starts the manual check while the automatic one may still be connecting; true waits
    // until the automatic request has reached the server.
    QFETCH(bool, waitForFirst);
    // The automatic check (English) is held; the manual one (French) is answered.
    server->setHandler([](const QByteArray &target) {
        if (target.contains("lang=en_US"))
            return held();
        // The root element's name is not checked, only its children.
        return answer(200, "<u><url>fr</url><version>2</version><releasenote>n</releasenote></u>");
    });
    VersionManager manager;
    QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
    startCheck(manager, true);
    if (waitForFirst)
        QTRY_COMPARE(server->requests().size(), 1);
    manager.addQueryItem(QStringLiteral("lang"), QStringLiteral("fr_FR"));
    // The manual check takes over from the held automatic one, and only its answer is reported.
    manager.checkVersion(false);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(complete.first(), announced("fr", "2", "n"));
    QTRY_VERIFY(idle(manager));
    QVERIFY(server->requests().last().contains("lang=fr_FR"));
    // The abandoned check let go of its connection.
    if (waitForFirst)
        QTRY_VERIFY(server->closedConnections() >= 1);
    // The abandoned check reports nothing, even after the manager is idle.
    QCOMPARE(complete.count(), 1);
}

void VersionManagerTest::serverThatNeverAnswers()
{
    server->setHandler([](const QByteArray &) { return held(); });
    VersionManager manager;
    // The short limit is set once the request is in: the handshake before it
    // may take seconds on a loaded machine.
    manager.setTimeout(600000);
    QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
    QSignalSpy failed(&manager, &VersionManager::checkFailed);
    startCheck(manager, false);
    QTRY_COMPARE(server->requests().size(), 1);
    // Changing the timeout while a check is in flight applies to that check.
    manager.setTimeout(300);
    QTRY_VERIFY(idle(manager));
    // On timeout the connection is closed and checkFailed is emitted once, with no completion.
    QTRY_COMPARE(server->closedConnections(), 1);
    QCOMPARE(complete.count(), 0);
    QCOMPARE(failed.count(), 1);
}

void VersionManagerTest::unreachableServer_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("silent");
    // Each cause is tried once for a manual check and once for an automatic one.
    for (const char *cause : {"refused connection", "certificate fails"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, asked").arg(QLatin1String(cause)))) << cause << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, automatic").arg(QLatin1String(cause)))) << cause << true;
    }
}

void VersionManagerTest::unreachableServer()
{
    QFETCH(QString, cause);
    QFETCH(bool, silent);
    // The URL is read while the server still listens, so after the close the check goes to a port
    // nobody listens on.
    QString url = server->url(QStringLiteral("/cfu_recovery.php"));
    if (cause == QLatin1String("refused connection")) {
        server->close();
    } else {
        // The two labels identity passes TLS but is refused by the checker, so no request is ever
        // sent.
        server->setIdentity(untrusted.value(QStringLiteral("two labels")).certificate,
                            untrusted.value(QStringLiteral("two labels")).key);
        server->setHandler([](const QByteArray &) { return answer(200, Announcement); });
    }
    VersionManager manager;
    QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
    QSignalSpy failed(&manager, &VersionManager::checkFailed);
    manager.setUrl(url);
    // No query items are added, since the check fails before any request is sent.
    manager.checkVersion(silent);
    QTRY_VERIFY(idle(manager));
    // Only a manual check reports the failure; the automatic one stays silent.
    QCOMPARE(failed.count(), silent ? 0 : 1);
    QCOMPARE(complete.count(), 0);
    QCOMPARE(server->requests().size(), 0);
}

void VersionManagerTest::endpoint_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("taken");
    QTest::newRow("absent") << QVariant() << false;
    // A stored endpoint is taken only when it is https with a host, a path ending in
    // /cfu_recovery.php and no query; the host and the folders before the file may differ.
    QTest::newRow("other host") << QVariant("https://updates.example.org/v2/cfu_recovery.php") << true;
    QTest::newRow("plain http") << QVariant("http://updates.example.org/cfu_recovery.php") << false;
    QTest::newRow("other path") << QVariant("https://updates.example.org/check.php") << false;
    QTest::newRow("with query") << QVariant("https://updates.example.org/cfu_recovery.php?os=win") << false;
    QTest::newRow("no host") << QVariant("https:///cfu_recovery.php") << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
}

void VersionManagerTest::endpoint()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, taken);
    QVERIFY(VersionManager::defaultEndpoint().startsWith(QLatin1String("https://")));
    QVERIFY(VersionManager::defaultEndpoint().endsWith(QLatin1String("/cfu_recovery.php")));
    // An invalid variant leaves the setting absent.
    if (setting.isValid())
        QSettings().setValue(QStringLiteral("update/endpoint"), setting);
    // endpoint reads the settings on each call, so a value stored just before is seen at once.
    QCOMPARE(VersionManager::endpoint(), taken ? setting.toString() : VersionManager::defaultEndpoint());

    // The loopback server reached through the setting.
    if (taken) {
        server->setHandler([](const QByteArray &) { return answer(404); });
        const QString loopback = server->url(QStringLiteral("/cfu_recovery.php"));
        // The loopback URL is https with the required path, so endpoint takes it and the check
        // reaches this server.
        QSettings().setValue(QStringLiteral("update/endpoint"), loopback);
        VersionManager manager;
        QSignalSpy complete(&manager, &VersionManager::versionCheckComplete);
        manager.setUrl(VersionManager::endpoint());
        manager.checkVersion(false);
        QTRY_COMPARE(complete.count(), 1);
        // A 404 gives a manual check the latest report.
        QCOMPARE(complete.first(), latest());
    }
}

QTEST_GUILESS_MAIN(VersionManagerTest)
#include "versionmanagertest.moc"

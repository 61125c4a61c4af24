/*
 * Checks CertificateCheck::isTrusted against certificates made at run time. initTestCase creates a
 * temporary folder and a TestCertificates authority in it, and every later test depends on both.
 * subjects issues one certificate per data row under that authority and compares the verdict with
 * the row's expectation. Two further cases pass in a null certificate and a self-signed one.
 */
#include "certificatecheck.h"
#include "testcertificates.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class CertificateCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void subjects_data();
    void subjects();
    void nullCertificate();
    void selfSigned();

private:
    // The folder is handed to TestCertificates and lives as long as the test object, so it stays
    // usable in every test function.
    QTemporaryDir folder;
    std::unique_ptr<TestCertificates> certificates;
};

void CertificateCheckTest::initTestCase()
{
    QVERIFY(folder.isValid());
    certificates.reset(new TestCertificates(folder.path()));
    // A failure here stops the run before any row is tried, since a null authority would make
    // every issued certificate meaningless.
    QVERIFY(!certificates->authority().isNull());
}

void CertificateCheckTest::subjects_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("trusted");
    const QString org = QStringLiteral("/O=VYR Security Ltd.");
    // The rows expect one lower-case label of letters, digits or underscores in front of the .com
    // or .net domain. Extra labels, a bare domain, hyphens, other endings and upper case are all
    // rejected.
    QTest::newRow("update host") << "/CN=update.vyrsecurity.com" + org << true;
    QTest::newRow("second domain") << "/CN=www.vyrsecurity.net" + org << true;
    QTest::newRow("label of digits and underscore") << "/CN=dl_2.vyrsecurity.com" + org << true;
    QTest::newRow("two labels") << "/CN=a.b.vyrsecurity.com" + org << false;
    QTest::newRow("bare domain") << "/CN=vyrsecurity.com" + org << false;
    QTest::newRow("hyphen in label") << "/CN=my-update.vyrsecurity.com" + org << false;
    QTest::newRow("other domain") << "/CN=update.vyrsecurity.org" + org << false;
    QTest::newRow("domain as prefix") << "/CN=update.vyrsecurity.com.example.org" + org << false;
    QTest::newRow("domain as suffix") << "/CN=update.notvyrsecurity.com" + org << false;
    QTest::newRow("upper-case domain") << "/CN=update.VYRSECURITY.COM" + org << false;
    // When a subject holds several common names, it is enough that any one of them matches.
    QTest::newRow("one of two common names") << "/CN=other.example.org/CN=update.vyrsecurity.com" + org << true;
    QTest::newRow("no common name") << org << false;
    // The organisation must begin with the expected name and a blank, with anything after it. A
    // shorter, lower-case or prefixed name fails, and so does a subject without any organisation.
    QTest::newRow("organisation with any rest")
        << QStringLiteral("/CN=update.vyrsecurity.com/O=VYR Security GmbH & Co. KG") << true;
    QTest::newRow("organisation without blank") << QStringLiteral("/CN=update.vyrsecurity.com/O=VYR Security")
                                                << false;
    QTest::newRow("organisation in lower case")
        << QStringLiteral("/CN=update.vyrsecurity.com/O=vyr security Ltd.") << false;
    QTest::newRow("organisation inside a longer name")
        << QStringLiteral("/CN=update.vyrsecurity.com/O=Not VYR Security Ltd.") << false;
    QTest::newRow("one of two organisations")
        << QStringLiteral("/CN=update.vyrsecurity.com/O=Other Inc./O=VYR Security Ltd.") << true;
    QTest::newRow("no organisation") << QStringLiteral("/CN=update.vyrsecurity.com") << false;
    QTest::newRow("names swapped")
        << QStringLiteral("/CN=VYR Security Ltd./O=update.vyrsecurity.com") << false;
}

void CertificateCheckTest::subjects()
{
    QFETCH(QString, subject);
    QFETCH(bool, trusted);
    const TestCertificates::Identity identity = certificates->issue(subject);
    QVERIFY(!identity.isNull());
    // A rejection in these rows therefore comes from the subject alone, not from self-signing.
    QVERIFY(!identity.certificate.isSelfSigned());
    QCOMPARE(CertificateCheck::isTrusted(identity.certificate), trusted);
}

void CertificateCheckTest::nullCertificate()
{
    QVERIFY(!CertificateCheck::isTrusted(QSslCertificate()));
}

void CertificateCheckTest::selfSigned()
{
    const TestCertificates::Identity identity =
        certificates->selfSigned(QStringLiteral("/CN=update.vyrsecurity.com/O=VYR Security Ltd."));
    QVERIFY(!identity.isNull());
    QVERIFY(identity.certificate.isSelfSigned());
    // The subject here passes in subjects, so the refusal comes from the certificate being
    // self-signed.
    QVERIFY(!CertificateCheck::isTrusted(identity.certificate));
}

QTEST_GUILESS_MAIN(CertificateCheckTest)
#include "certificatechecktest.moc"

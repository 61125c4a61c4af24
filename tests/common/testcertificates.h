#ifndef TESTCERTIFICATES_H
#define TESTCERTIFICATES_H

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// Certificates made by the openssl command in a folder of the caller's: one
// test authority (which a test adds to the trusted set) and server
// certificates for 127.0.0.1, so that the TLS layer's host check passes.
class TestCertificates
{
public:
    struct Identity
    {
        QSslCertificate certificate;
        QSslKey key;
        bool isNull() const { return certificate.isNull() || key.isNull(); }
    };

    explicit TestCertificates(const QString &folder);

    // Made on first use.
    QSslCertificate authority();
    // Subjects in openssl's -subj form, such as "/CN=host/O=Organisation".
    Identity issue(const QString &subject);
    Identity selfSigned(const QString &subject);

private:
    bool run(const QStringList &arguments);
    QString file(const QString &name) const;
    Identity load(const QString &base) const;
    QString next();

    QString folder;
    QString config;
    int serial = 0;
    bool authorityMade = false;
};

#endif // TESTCERTIFICATES_H

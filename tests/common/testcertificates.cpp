/*
 * Makes EC certificates and keys by running the openssl command in a folder, from a config file
 * written at construction. A test authority is created once on first need and then signs issued
 * server certificates. Self-signed ones need no authority. Each identity gets a numbered base name
 * from serial, and load() reads its .crt and .key files back.
 */
#include "testcertificates.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
// The authority, server and selfsigned sections are picked with -extensions; [req] sets prompt =
// no, so openssl asks nothing.
const char Config[] =
    "[req]\n"
    "distinguished_name = dn\n"
    "prompt = no\n"
    "[dn]\n"
    "CN = unused\n"
    "[authority]\n"
    "basicConstraints = critical,CA:TRUE\n"
    "keyUsage = critical,keyCertSign,cRLSign\n"
    "subjectKeyIdentifier = hash\n"
    "[server]\n"
    "basicConstraints = CA:FALSE\n"
    "keyUsage = critical,digitalSignature\n"
    "extendedKeyUsage = serverAuth\n"
    "subjectAltName = IP:127.0.0.1\n"
    "subjectKeyIdentifier = hash\n"
    "authorityKeyIdentifier = keyid\n"
    "[selfsigned]\n"
    "basicConstraints = CA:FALSE\n"
    "extendedKeyUsage = serverAuth\n"
    "subjectAltName = IP:127.0.0.1\n";

// An empty array when the file cannot be opened.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TestCertificates::TestCertificates(const QString &folder)
    : folder(folder), config(QDir(folder).filePath(QStringLiteral("openssl.cnf")))
{
    QFile file(config);
    // A failed write is silent; every later openssl run then fails and is logged.
    if (file.open(QIODevice::WriteOnly))
        file.write(Config);
}

QString TestCertificates::file(const QString &name) const
{
    return QDir(folder).filePath(name);
}

QString TestCertificates::next()
{
    // Pre-increments the counter, so the first name is identity1.
    return QStringLiteral("identity%1").arg(++serial);
}

bool TestCertificates::run(const QStringList &arguments)
{
    QProcess openssl;
    // Merged channels, so the warning shows stderr along with stdout.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // Fails on a 60 s timeout, a crash or a nonzero exit code.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        qWarning() << "openssl" << arguments << "failed:" << openssl.readAll();
        return false;
    }
    return true;
}

TestCertificates::Identity TestCertificates::load(const QString &base) const
{
    Identity identity;
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromData(read(file(base + QStringLiteral(".crt"))), QSsl::Pem);
    // Takes the first PEM certificate; a missing or unreadable file leaves a null certificate and
    // key.
    if (!certificates.isEmpty())
        identity.certificate = certificates.first();
    identity.key = QSslKey(read(file(base + QStringLiteral(".key"))), QSsl::Ec, QSsl::Pem);
    return identity;
}

QSslCertificate TestCertificates::authority()
{
    if (!authorityMade) {
        // authorityMade holds run()'s result, so a failed attempt is tried again on the next call.
        authorityMade = run({"req", "-x509", "-config", config, "-extensions", "authority", "-newkey", "ec",
                             "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                             "/CN=Test Authority/O=Test Authority", "-keyout", file("authority.key"),
                             "-out", file("authority.crt")});
    }
    // Read from disk on every call.
    return load(QStringLiteral("authority")).certificate;
}

TestCertificates::Identity TestCertificates::issue(const QString &subject)
{
    // With no authority, nothing is issued and an empty Identity is returned.
    if (authority().isNull())
        return Identity();
    const QString base = next();
    // A key and CSR first, then signed by the authority. The serial matches the base name, so
    // identity2 gets serial 2.
    const bool made =
        run({"req", "-new", "-config", config, "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-subj", subject, "-keyout", file(base + ".key"), "-out", file(base + ".csr")})
        && run({"x509", "-req", "-in", file(base + ".csr"), "-CA", file("authority.crt"), "-CAkey",
                file("authority.key"), "-set_serial", QString::number(serial), "-days", "2", "-extfile",
                config, "-extensions", "server", "-out", file(base + ".crt")});
    return made ? load(base) : Identity();
}

TestCertificates::Identity TestCertificates::selfSigned(const QString &subject)
{
    const QString base = next();
    // A single openssl req -x509 step makes the key and the self-signed certificate; no authority
    // is involved.
    const bool made = run({"req", "-x509", "-config", config, "-extensions", "selfsigned", "-newkey", "ec",
                           "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                           subject, "-keyout", file(base + ".key"), "-out", file(base + ".crt")});
    return made ? load(base) : Identity();
}

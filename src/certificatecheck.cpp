/*
 * Checks a server certificate against built-in identity rules: isTrusted accepts only a non-null,
 * non-self-signed certificate with some common name matching hostPattern and some organisation
 * matching organisationPattern, each pattern compiled once as a function-local static.
 */
#include "certificatecheck.h"

#include <QStringList>

namespace {
// Stops at the first match; an empty list gives false, so a certificate lacking the field fails.
bool anyMatches(const QStringList &entries, const QRegularExpression &pattern)
{
    for (const QString &entry : entries) {
        if (pattern.match(entry).hasMatch())
            return true;
    }
    return false;
}
} // namespace

const QRegularExpression &CertificateCheck::hostPattern()
{
    // Anchored at both ends with \A and \z, so a trailing line break cannot slip past "$".
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\w+\\.(?:vyrsecurity\\.com|vyrsecurity\\.net)")));
    return pattern;
}

const QRegularExpression &CertificateCheck::organisationPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("VYR Security .*")));
    return pattern;
}

bool CertificateCheck::isTrusted(const QSslCertificate &certificate)
{
    return !certificate.isNull() && !certificate.isSelfSigned()
           && anyMatches(certificate.subjectInfo(QSslCertificate::CommonName), hostPattern())
           && anyMatches(certificate.subjectInfo(QSslCertificate::Organization), organisationPattern());
}

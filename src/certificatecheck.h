#ifndef CERTIFICATECHECK_H
#define CERTIFICATECHECK_H

#include <QRegularExpression>
#include <QSslCertificate>

// Whether a server certificate is the maker's own: present, not self-signed,
// with a common name on one of the maker's domains and the maker's
// organisation. It comes on top of the TLS layer's own chain check. The
// patterns are built in, so no settings file can loosen them.
class CertificateCheck
{
public:
    static bool isTrusted(const QSslCertificate &certificate);

    // One host label of word characters, a dot and one of the maker's domains.
    static const QRegularExpression &hostPattern();
    // The maker's organisation name, a blank and any rest.
    static const QRegularExpression &organisationPattern();
};

#endif // CERTIFICATECHECK_H

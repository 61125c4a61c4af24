#include "versionmanager.h"

#include "certificatecheck.h"

#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {
const char EndpointKey[] = "update/endpoint";
const char EndpointPath[] = "/cfu_recovery.php";

bool isEndpoint(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
           && url.path().endsWith(QLatin1String(EndpointPath)) && !url.hasQuery() && !url.hasFragment();
}

struct Announcement
{
    QString url;
    QString version;
    QString releaseNote;
};

// The direct children of the root element count, in document order; a later
// element of the same name replaces an earlier one.
Announcement readAnnouncement(const QByteArray &body)
{
    QDomDocument document;
    document.setContent(body);
    Announcement announcement;
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement element = node.toElement();
        const QString name = element.tagName().toLower();
        if (name == QLatin1String("url"))
            announcement.url = element.text();
        else if (name == QLatin1String("version"))
            announcement.version = element.text();
        else if (name == QLatin1String("releasenote"))
            announcement.releaseNote = element.text();
    }
    return announcement;
}
} // namespace

VersionManager::VersionManager(QObject *parent)
    : QObject(parent), manager(new QNetworkAccessManager(this))
{
    // This build runs on Linux; "win" would announce a download that cannot run here.
    queryItems.insert(QStringLiteral("os"), QStringLiteral("linux"));
}

QString VersionManager::defaultEndpoint()
{
    return QStringLiteral("https://update.vyrsecurity.com") + QLatin1String(EndpointPath);
}

QString VersionManager::endpoint()
{
    const QString configured = QSettings().value(QLatin1String(EndpointKey)).toString();
    return isEndpoint(configured) ? configured : defaultEndpoint();
}

void VersionManager::setUrl(const QString &url)
{
    endpointUrl = url;
}

void VersionManager::addQueryItem(const QString &key, const QString &value)
{
    queryItems.insert(key, value);
}

void VersionManager::setTimeout(int milliseconds)
{
    timeout = milliseconds;
    if (limit && limit->isActive())
        limit->start(timeout);
}

void VersionManager::checkVersion(bool silent)
{
    this->silent = silent;
    QString query;
    for (auto it = queryItems.cbegin(); it != queryItems.cend(); ++it) {
        if (!query.isEmpty())
            query += QLatin1Char('&');
        query += it.key() + QLatin1Char('=') + it.value();
    }
    const QUrl url(endpointUrl + QLatin1Char('?') + query, QUrl::TolerantMode);

    // One check at a time: the older one is given up, so that its reports
    // cannot be taken for the new one's.
    if (QNetworkReply *older = currentReply) {
        currentReply = nullptr;
        older->abort();
    }
    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    currentReply = reply;
    connect(reply, SIGNAL(finished()), this, SLOT(finished()));
    connect(reply, SIGNAL(error(QNetworkReply::NetworkError)), this,
            SLOT(error(QNetworkReply::NetworkError)));
    connect(reply, SIGNAL(encrypted()), this, SLOT(onReplyEncrypted()));

    // Without a limit, a server that accepts the connection and never answers
    // would keep the check open for ever.
    limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(timeout);
}

bool VersionManager::isTrustedReply(QNetworkReply *reply) const
{
    return CertificateCheck::isTrusted(reply->sslConfiguration().peerCertificate());
}

// Runs before the request is sent, so an untrusted server never sees it.
void VersionManager::onReplyEncrypted()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (reply && !isTrustedReply(reply))
        reply->abort();
}

void VersionManager::error(QNetworkReply::NetworkError code)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != currentReply || silent || code != QNetworkReply::ContentNotFoundError)
        return;
    // Also the negative answer counts only from the maker's server.
    if (isTrustedReply(reply))
        emit versionCheckComplete(false, QString(), QString(), QString());
}

void VersionManager::finished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply != currentReply)
        return;
    currentReply = nullptr;
    // An aborted check (untrusted, timed out) has no answer; neither has a
    // server whose certificate was never checked, as over plain HTTP.
    // The user who asked is told that no answer could be had; an HTTP error
    // from the maker's server stays without a word.
    const QNetworkReply::NetworkError error = reply->error();
    const bool unreached = (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError)
                           || !isTrustedReply(reply);
    if (unreached) {
        if (!silent)
            emit checkFailed();
        return;
    }
    const Announcement announcement = readAnnouncement(reply->readAll());
    if (!announcement.url.isEmpty() && !announcement.version.isEmpty() && !announcement.releaseNote.isEmpty())
        emit versionCheckComplete(true, announcement.url, announcement.version, announcement.releaseNote);
}

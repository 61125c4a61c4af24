#ifndef VERSIONMANAGER_H
#define VERSIONMANAGER_H

#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QTimer;

// Asks the update endpoint over HTTPS whether a newer version exists. Only a
// server whose certificate passes CertificateCheck is believed; a failed or
// unanswered check reports nothing.
class VersionManager : public QObject
{
    Q_OBJECT

public:
    explicit VersionManager(QObject *parent = nullptr);

    // The built-in endpoint.
    static QString defaultEndpoint();
    // The endpoint to use: the setting "update/endpoint" when it is an HTTPS
    // URL whose path ends in "/cfu_recovery.php", else the built-in one.
    static QString endpoint();

    void setUrl(const QString &url);
    void addQueryItem(const QString &key, const QString &value);
    // Starts a check and returns at once. A silent check does not report that
    // no newer version exists. A check still running is abandoned.
    void checkVersion(bool silent);
    // How long a check may run before it is given up (30 s unless set). A
    // check that runs gets the new time from now on.
    void setTimeout(int milliseconds);

signals:
    void versionCheckComplete(bool updateAvailable, QString url, QString version, QString releaseNote);
    // A check that is not silent could not reach a trusted server: no
    // network, a name that does not resolve, a time-out, a failed certificate.
    void checkFailed();

private slots:
    void finished();
    void error(QNetworkReply::NetworkError code);
    void onReplyEncrypted();

private:
    bool isTrustedReply(QNetworkReply *reply) const;

    QNetworkAccessManager *manager;
    QNetworkReply *currentReply = nullptr;
    QString endpointUrl;
    bool silent = false;
    QMap<QString, QString> queryItems;
    int timeout = 30000;
    QPointer<QTimer> limit;
};

#endif // VERSIONMANAGER_H

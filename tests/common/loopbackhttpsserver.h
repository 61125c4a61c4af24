#ifndef LOOPBACKHTTPSSERVER_H
#define LOOPBACKHTTPSSERVER_H

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <functional>

// A small HTTPS server on 127.0.0.1 for tests: it answers each GET with what
// the handler says, or holds it unanswered, and records what it received.
// Without an identity it speaks plain HTTP.
class LoopbackHttpsServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool hold = false; // never answer
    };
    // Gets the request target, such as "/path?query".
    using Handler = std::function<Answer(const QByteArray &target)>;

    explicit LoopbackHttpsServer(QObject *parent = nullptr);

    bool start();
    // Serves HTTPS as the maker's update server: a certificate for
    // update.vyrsecurity.com from a test authority made in folder, which is
    // added to the process's trusted set; no proxy is used. Then starts.
    bool startAsMaker(const QString &folder);
    void setIdentity(const QSslCertificate &certificate, const QSslKey &key);
    void setHandler(Handler handler);
    QString url(const QString &path) const;

    // Request lines ("GET /path?query HTTP/1.1"), in the order they came.
    QList<QByteArray> requests() const { return received; }
    int connections() const { return accepted; }
    int closedConnections() const { return closed; }

signals:
    void requestReceived(const QByteArray &requestLine);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket *socket, QByteArray &buffer);

    QSslCertificate certificate;
    QSslKey key;
    Handler handler;
    QList<QByteArray> received;
    int accepted = 0;
    int closed = 0;
};

#endif // LOOPBACKHTTPSSERVER_H

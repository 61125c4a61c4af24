/*
 * Runs a loopback HTTP server, switched to TLS when an identity is set, for tests of network code.
 * incomingConnection wraps each accepted descriptor in a QSslSocket that the server owns and gives
 * it a buffer of its own; serve parses request heads from that buffer, records and signals each
 * request line, and writes the handler's answer. Set the identity before connections arrive, since
 * it is read for each connection and url() picks the scheme from it.
 */
#include "loopbackhttpsserver.h"

#include "testcertificates.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>

#include <memory>

LoopbackHttpsServer::LoopbackHttpsServer(QObject *parent)
    : QTcpServer(parent), handler([](const QByteArray &) { return Answer(); })
{
}

bool LoopbackHttpsServer::start()
{
    // Port 0 lets the system pick a free port, which serverPort() and url() then report.
    return listen(QHostAddress::LocalHost, 0);
}

void LoopbackHttpsServer::setIdentity(const QSslCertificate &certificate, const QSslKey &key)
{
    this->certificate = certificate;
    this->key = key;
}

void LoopbackHttpsServer::setHandler(Handler handler)
{
    this->handler = std::move(handler);
}

QString LoopbackHttpsServer::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(certificate.isNull() ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(serverPort())
        .arg(path);
}

void LoopbackHttpsServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    ++accepted;
    // Shared, so the readyRead lambda keeps a partial request of this socket between calls.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] { serve(socket, *buffer); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        ++closed;
        // deleteLater, since the socket is still emitting disconnected.
        socket->deleteLater();
    });
    if (!certificate.isNull()) {
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // Clients are not asked for a certificate.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
    }
}

// Takes every complete request head from the buffer; GET has no body.
void LoopbackHttpsServer::serve(QTcpSocket *socket, QByteArray &buffer)
{
    // Only heads ending in a blank line are served; the rest waits in the buffer for the next
    // readyRead.
    buffer += socket->readAll();
    int end;
    while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);
        // The request line is the head up to its first CRLF, or the whole head without one.
        const QByteArray line = head.left(head.indexOf("\r\n") < 0 ? head.size() : head.indexOf("\r\n"));
        received << line;
        emit requestReceived(line);
        const QList<QByteArray> parts = line.split(' ');
        // The target is the second space-separated word, or empty when the line has fewer.
        const Answer answer = handler(parts.value(1));
        // A held request is recorded and signalled but gets no reply, and the connection stays
        // open.
        if (answer.hold)
            continue;
        // OK for 200, Not Found for 404, and the word Status for any other code.
        const QByteArray reason = answer.status == 200   ? "OK"
                                  : answer.status == 404 ? "Not Found"
                                                         : "Status";
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason
                      + "\r\nContent-Type: text/xml\r\nContent-Length: "
                      + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body);
    }
}

bool LoopbackHttpsServer::startAsMaker(const QString &folder)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    TestCertificates certificates(folder);
    const TestCertificates::Identity maker =
        certificates.issue(QStringLiteral("/CN=update.vyrsecurity.com/O=VYR Security Ltd."));
    if (maker.isNull())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificates.authority());
    // Added to the default configuration, so TLS clients made later in the process trust the
    // served certificate.
    QSslConfiguration::setDefaultConfiguration(configuration);
    setIdentity(maker.certificate, maker.key);
    return start();
}

#include "TestHttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>

namespace vexmora {

std::optional<TestCertificate> MakeTestCertificate(const QTemporaryDir& dir) {
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return std::nullopt;
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    TestCertificate result{QSslCertificate(certFile.readAll(), QSsl::Pem),
                           QSslKey(keyFile.readAll(), QSsl::Ec)};
    if (result.certificate.isNull() || result.key.isNull())
        return std::nullopt;
    return result;
}

TestHttpsServer::TestHttpsServer(const TestCertificate& certificate) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate.certificate);
    tls.setPrivateKey(certificate.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    setSslConfiguration(tls);
    setHandshakeTimeout(5000);
    connect(this, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection())
            Serve(static_cast<QSslSocket*>(socket));
    });
}

bool TestHttpsServer::Listen() {
    return listen(QHostAddress::LocalHost, 0);
}

QUrl TestHttpsServer::Url(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void TestHttpsServer::incomingConnection(qintptr socket) {
    ++m_connections;
    QSslServer::incomingConnection(socket);
}

void TestHttpsServer::Serve(QSslSocket* socket) {
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n") || m_response.silent)
            return;
        m_lastRequestLine = request->left(request->indexOf("\r\n"));
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_response.status) + " Canned\r\n";
        if (m_response.announceLength)
            reply += "Content-Length: " + QByteArray::number(m_response.body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n" + m_response.body;
        socket->write(reply);
        socket->disconnectFromHost();
    });
}

quint16 ClosedLoopbackPort() {
    // Bind a free port, then let it go: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace vexmora

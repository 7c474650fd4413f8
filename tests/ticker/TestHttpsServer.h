#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

namespace vexmora {

// A self-signed certificate for 127.0.0.1, made for this test run only (openssl req).
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};
std::optional<TestCertificate> MakeTestCertificate(const QTemporaryDir& dir);

// An HTTPS server on a free loopback port that answers every request with one canned response.
// Runs on the thread that creates it, from that thread's event loop.
class TestHttpsServer : public QSslServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        bool announceLength = true;  // Content-Length header; otherwise the body ends at close
        bool silent = false;         // never answer at all
    };

    explicit TestHttpsServer(const TestCertificate& certificate);

    // Listens on 127.0.0.1; false when that fails.
    bool Listen();
    QUrl Url(const QString& path = QStringLiteral("/tickertext/ticker.txt")) const;
    void SetResponse(Response response) { m_response = std::move(response); }
    // TCP connections accepted so far, whether or not TLS succeeded.
    int Connections() const { return m_connections; }
    // The request line of the last request answered ("GET /x HTTP/1.1").
    const QByteArray& LastRequestLine() const { return m_lastRequestLine; }

protected:
    void incomingConnection(qintptr socket) override;

private:
    void Serve(QSslSocket* socket);

    Response m_response;
    int m_connections = 0;
    QByteArray m_lastRequestLine;
};

// A loopback port with nothing listening on it.
quint16 ClosedLoopbackPort();

}  // namespace vexmora

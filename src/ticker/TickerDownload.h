#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "ticker/TickerFile.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace vexmora {

// How the news file is fetched. The program uses the defaults; tests add their own certificate
// authority and may shorten the wait.
struct TickerNetworkOptions {
    // Trusted beside the system's certificate store.
    QList<QSslCertificate> extraCaCertificates;
    // Longest time the whole download may take, connecting included.
    std::chrono::milliseconds timeout{20000};
    // Largest file accepted, in bytes; a larger one is abandoned as soon as it shows.
    qint64 maxBytes = static_cast<qint64>(kMaxTickerFileBytes);
};

// Fetches one small file over HTTPS into memory: certificates verified, no cache read or written,
// size and time capped. Lives on the thread that calls Start.
class TickerDownload : public QObject {
    Q_OBJECT
public:
    explicit TickerDownload(TickerNetworkOptions options, QObject* parent = nullptr);

    // Starts fetching `url`, which must be an https:// address. Finished follows exactly once,
    // from the event loop, never from inside this call.
    void Start(const QUrl& url);

signals:
    // ok: the whole file arrived within the limits and `body` holds it; otherwise body is empty.
    void Finished(bool ok, const QByteArray& body);

private:
    void OnMetaData();
    void OnReadyRead();
    void OnReplyFinished();
    void Abandon();

    TickerNetworkOptions m_options;
    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply = nullptr;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_abandoned = false;
};

}  // namespace vexmora

#include "ticker/TickerDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace vexmora {

TickerDownload::TickerDownload(TickerNetworkOptions options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_network(new QNetworkAccessManager(this)),
      m_deadline(this) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &TickerDownload::Abandon);
}

void TickerDownload::Start(const QUrl& url) {
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        QMetaObject::invokeMethod(
            this, [this] { emit Finished(false, {}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    // Always the file as it is on the server now, and nothing kept of it.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed only to https addresses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_options.extraCaCertificates.isEmpty())
        tls.addCaCertificates(m_options.extraCaCertificates);
    request.setSslConfiguration(tls);

    m_body.clear();
    m_abandoned = false;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &TickerDownload::OnMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &TickerDownload::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &TickerDownload::OnReplyFinished);
    m_deadline.start(m_options.timeout);
}

void TickerDownload::OnMetaData() {
    // A server that announces a file over the cap is not listened to any further.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_options.maxBytes)
        Abandon();
}

void TickerDownload::OnReadyRead() {
    if (m_abandoned)
        return;
    if (m_body.size() + m_reply->bytesAvailable() > m_options.maxBytes) {
        Abandon();
        return;
    }
    m_body += m_reply->readAll();
}

void TickerDownload::Abandon() {
    m_abandoned = true;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void TickerDownload::OnReplyFinished() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_deadline.stop();
    if (!m_abandoned && reply->error() == QNetworkReply::NoError) {
        if (m_body.size() + reply->bytesAvailable() <= m_options.maxBytes)
            m_body += reply->readAll();
        else
            m_abandoned = true;
    }
    const bool ok = !m_abandoned && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    const QByteArray body = ok ? m_body : QByteArray();
    m_body.clear();
    emit Finished(ok, body);
}

}  // namespace vexmora

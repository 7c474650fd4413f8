#include "ticker/TickerWorker.h"

#include <QThread>
#include <string_view>

#include "ticker/TickerFile.h"

namespace vexmora {
namespace {

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TickerWorker::TickerWorker(TickerJob job) : m_job(std::move(job)), m_repaintTimer(this), m_secondTimer(this) {
    connect(&m_repaintTimer, &QTimer::timeout, this, &TickerWorker::RepaintDue);
    connect(&m_secondTimer, &QTimer::timeout, this, &TickerWorker::OnSecond);
}

void TickerWorker::Fetch() {
    m_download = new TickerDownload(m_job.network, this);
    connect(m_download, &TickerDownload::Finished, this, &TickerWorker::OnDownloaded);
    m_download->Start(m_job.url);
}

void TickerWorker::OnDownloaded(bool ok, const QByteArray& body) {
    m_download->deleteLater();
    m_download = nullptr;
    if (!ok) {
        emit Failed(QStringLiteral("Failed to download ticker file"));
        End();
        return;
    }
    std::vector<TickerRecord> records = ParseTickerFile(std::string_view(body.constData(), body.size()));
    if (records.empty()) {
        emit Failed(QStringLiteral("Ticker file is empty"));
        End();
        return;
    }
    m_feed.emplace(std::move(records), m_job.acceptedTags, m_job.now);
    emit Fetched();
}

void TickerWorker::Run() {
    if (!m_feed)
        return;
    emit TextChanged(FromLatin1(m_feed->FirstText()));
    m_repaintTimer.start(kRepaintPeriod);
    m_secondTimer.start(kSecondPeriod);
}

void TickerWorker::OnSecond() {
    const std::string text = m_feed->OnSecond();
    if (text.empty()) {
        End();
        return;
    }
    emit TextChanged(FromLatin1(text));
}

void TickerWorker::End() {
    m_repaintTimer.stop();
    m_secondTimer.stop();
    thread()->quit();
}

}  // namespace vexmora

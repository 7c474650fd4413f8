#include "ticker/TickerWorker.h"

#include <QThread>
#include <string_view>

#include "ticker/TickerFile.h"

namespace vexmora {
namespace {

// The news file is 8-bit Windows text (code page 1252): Latin-1 except for 0x80 to 0x9F, which
// hold typographic quotes, dashes and the euro sign.
QString FromWindows1252(const std::string& text) {
    static constexpr char16_t kHighControls[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        result[static_cast<qsizetype>(i)] =
            QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return result;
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
    const std::string text = m_feed->FirstText();
    if (m_feed->IsNewText(text))
        emit TextChanged(FromWindows1252(text));
    m_repaintTimer.start(kRepaintPeriod);
    m_secondTimer.start(kSecondPeriod);
}

void TickerWorker::OnSecond() {
    const std::string text = m_feed->OnSecond();
    if (text.empty()) {
        End();
        return;
    }
    if (m_feed->IsNewText(text))
        emit TextChanged(FromWindows1252(text));
}

void TickerWorker::End() {
    m_repaintTimer.stop();
    m_secondTimer.stop();
    thread()->quit();
}

}  // namespace vexmora

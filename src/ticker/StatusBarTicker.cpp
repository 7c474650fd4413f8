#include "ticker/StatusBarTicker.h"

#include <QWidget>

#include "platform/Input.h"
#include "ticker/TickerWindow.h"
#include "ticker/TickerWorker.h"

namespace vexmora {
namespace {

QColor ColourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

StatusBarTicker::StatusBarTicker(LocalTimeSource now, QObject* owner)
    : QObject(owner), m_now(std::move(now)) {
    m_thread.setObjectName(QStringLiteral("ticker"));
    connect(&m_thread, &QThread::finished, this, &StatusBarTicker::OnThreadFinished);
}

StatusBarTicker::~StatusBarTicker() {
    m_thread.quit();
    m_thread.wait();
    delete m_window;
}

void StatusBarTicker::Setup(QWidget* parent, QRect statusRect, std::string url,
                            std::vector<std::string> acceptedTags, std::uint32_t textColour,
                            std::uint32_t backgroundColour) {
    m_parent = parent;
    m_statusRect = statusRect;
    m_url = std::move(url);
    m_acceptedTags = std::move(acceptedTags);
    m_textColour = textColour;
    m_backgroundColour = backgroundColour;
    m_lastError.clear();
}

void StatusBarTicker::SetNetworkOptions(TickerNetworkOptions options) {
    m_network = std::move(options);
}

bool StatusBarTicker::Start() {
    if (m_started)
        return false;
    m_started = true;
    m_running = true;
    m_worker = new TickerWorker(
        TickerJob{QUrl(QString::fromStdString(m_url), QUrl::StrictMode), m_acceptedTags, m_network, m_now});
    m_worker->moveToThread(&m_thread);
    // The worker and everything it made go with the thread's end, on the thread.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(&m_thread, &QThread::started, m_worker, &TickerWorker::Fetch);
    connect(m_worker, &TickerWorker::Fetched, this, &StatusBarTicker::OnFetched);
    connect(m_worker, &TickerWorker::Failed, this, &StatusBarTicker::OnFailed);
    m_thread.start();
    return true;
}

void StatusBarTicker::OnFailed(const QString& lastError) {
    m_lastError = lastError.toStdString();
}

void StatusBarTicker::OnFetched() {
    if (!m_parent) {
        m_lastError = "Wrong resource ID or window handle";
        m_thread.quit();
        return;
    }
    if (!m_statusRect.isValid()) {
        m_lastError = "Failed to get size of the status bar";
        m_thread.quit();
        return;
    }
    m_window = new TickerWindow(m_parent, m_statusRect, ColourFromBgr(m_textColour),
                                ColourFromBgr(m_backgroundColour));
    connect(m_worker, &TickerWorker::TextChanged, m_window, &TickerWindow::SetText);
    connect(m_worker, &TickerWorker::RepaintDue, m_window, &TickerWindow::Scroll);
    // The strip dies with the main window; the ticker thread then has nothing left to drive.
    connect(m_window, &QObject::destroyed, this, [this] { m_thread.quit(); });
    QMetaObject::invokeMethod(m_worker, &TickerWorker::Run, Qt::QueuedConnection);
}

void StatusBarTicker::OnThreadFinished() {
    m_worker = nullptr;
    delete m_window;
    m_running = false;
    emit Ended();
}

bool StartMainWindowTicker(StatusBarTicker& ticker, const Input& input, QWidget* mainWindow, QRect statusRect,
                           std::string url) {
    if (input.IsControlHeld())
        return false;
    ticker.Setup(mainWindow, statusRect, std::move(url), MainWindowTickerTags(), kTickerTextColour,
                 kTickerBackgroundColour);
    if (input.IsControlHeld())
        return false;
    return ticker.Start();
}

}  // namespace vexmora

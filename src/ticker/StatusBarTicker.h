#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QThread>
#include <cstdint>
#include <string>
#include <vector>

#include "ticker/TickerDefaults.h"
#include "ticker/TickerDownload.h"
#include "ticker/TickerRecord.h"

class QWidget;

namespace vexmora {

class Input;
class TickerWindow;
class TickerWorker;

// The news ticker: fetches the news file once on a thread of its own and shows the active news in
// a scrolling strip over the main window's status control until none is active any more.
// Lives on the user-interface thread; every method is called there.
class StatusBarTicker : public QObject {
    Q_OBJECT
public:
    // `now` gives the local time the news is shown against; it is called on the ticker thread.
    explicit StatusBarTicker(LocalTimeSource now = SystemLocalTime, QObject* owner = nullptr);
    // Stops the ticker thread, waits for it, and removes the strip.
    ~StatusBarTicker() override;

    // Stores where and what to show and empties LastError. `parent` is the main window;
    // `statusRect` the status control's rectangle in the parent's coordinates (its geometry());
    // `url` the https address of the news file; colours are 0x00BBGGRR. Before Start.
    void Setup(QWidget* parent, QRect statusRect, std::string url, std::vector<std::string> acceptedTags,
               std::uint32_t textColour, std::uint32_t backgroundColour);
    // Replaces how the file is fetched (extra trusted certificates, time limit); for tests.
    void SetNetworkOptions(TickerNetworkOptions options);
    // Starts the ticker thread, which downloads the news file and then shows the strip. False,
    // doing nothing, when the ticker was started before.
    bool Start();

    // The last failure, or empty. Read it once Ended has come.
    const std::string& LastError() const { return m_lastError; }
    // True from Start until Ended.
    bool IsRunning() const { return m_running; }
    // The strip while it exists.
    TickerWindow* Window() const { return m_window; }

signals:
    // The ticker thread has finished: after a failure, when no news is active any more, or when
    // the strip was destroyed with its parent.
    void Ended();

private:
    void OnFetched();
    void OnFailed(const QString& lastError);
    void OnThreadFinished();

    LocalTimeSource m_now;
    QPointer<QWidget> m_parent;
    QRect m_statusRect;
    std::string m_url;
    std::vector<std::string> m_acceptedTags;
    std::uint32_t m_textColour = 0;
    std::uint32_t m_backgroundColour = 0;
    std::string m_lastError;
    TickerNetworkOptions m_network;

    QThread m_thread;
    TickerWorker* m_worker = nullptr;
    QPointer<TickerWindow> m_window;
    bool m_started = false;
    bool m_running = false;
};

// The main window's start of the ticker: unless Control is held, Setup with the main window's tags
// and colours, then, if Control is still not held, Start. True when the ticker was started.
bool StartMainWindowTicker(StatusBarTicker& ticker, const Input& input, QWidget* mainWindow, QRect statusRect,
                           std::string url = NewsFileUrl());

}  // namespace vexmora

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <string>
#include <vector>

#include "ticker/TickerDownload.h"
#include "ticker/TickerFeed.h"
#include "ticker/TickerRecord.h"

namespace vexmora {

// What the ticker thread works from, copied when the ticker starts.
struct TickerJob {
    QUrl url;
    std::vector<std::string> acceptedTags;
    TickerNetworkOptions network;
    // Called on the ticker thread.
    LocalTimeSource now;
};

// The ticker thread's side: it fetches and parses the news file, then keeps the records, the
// once-a-second counter and the two timers, and tells the window on the user-interface thread
// what to show and when to repaint; when nothing is active any more it ends the thread. Lives on
// the ticker thread; talks only through signals.
class TickerWorker : public QObject {
    Q_OBJECT
public:
    // Repaint period of the strip and period of the counter.
    static constexpr std::chrono::milliseconds kRepaintPeriod{150};
    static constexpr std::chrono::milliseconds kSecondPeriod{1000};

    explicit TickerWorker(TickerJob job);

    // Downloads and parses the news file; then Fetched, or Failed with the reason.
    void Fetch();
    // Once the window is there: sends the first text, then starts the repaint and counter timers.
    void Run();

signals:
    void Fetched();
    void Failed(const QString& lastError);
    // The text to show from now on, one character per byte of the file, sent only when it differs
    // from the last one; empty only before the first record is active.
    void TextChanged(const QString& text);
    void RepaintDue();

private:
    void OnDownloaded(bool ok, const QByteArray& body);
    void OnSecond();
    // Stops the timers and the thread's event loop: the thread finishes.
    void End();

    TickerJob m_job;
    TickerDownload* m_download = nullptr;
    std::optional<TickerFeed> m_feed;
    QTimer m_repaintTimer;
    QTimer m_secondTimer;
};

}  // namespace vexmora

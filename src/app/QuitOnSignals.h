#pragma once

#include <QObject>

class QSocketNotifier;

namespace vexmora {

// Turns SIGTERM, SIGINT, SIGHUP and SIGQUIT into an ordinary end of the Qt event loop, so that the
// program leaves as it does from its menu: windows closed, and every button and key it holds
// released (X11Backend does that when it goes), and no core dump. The handler only writes the
// signal's number into a pipe; the event loop reads it and quits. SIGXFSZ is ignored, so a write
// past the file size limit is an ordinary write error. One object at a time; the signals get
// their default action back when it goes.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then keep their defaults.
    bool Installed() const { return m_installed; }
    // The last signal that ended the loop, or 0.
    int ReceivedSignal() const { return m_received; }

private:
    void OnSignalByte();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    int m_received = 0;
};

}  // namespace vexmora

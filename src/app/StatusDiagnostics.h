#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vexmora {

class CBaseTemplateDlg;

// Test builds only (VEXMORA_DIAGNOSTICS): every 100 ms writes what the main window shows and
// where its play buttons are to a JSON file, when it changed, so that the end-to-end tests can
// read the status texts without reading pixels. It also carries glibc's heap figures, so that a
// memory measurement can tell live growth from fragmentation. The file is replaced atomically;
// the shipped program has no such code.
class StatusDiagnostics : public QObject {
    Q_OBJECT
public:
    // path: the file to keep up to date. Watches whichever main window exists.
    explicit StatusDiagnostics(QString path, QObject* parent = nullptr);

private:
    void Write();
    void SampleHeap();

    QString m_path;
    QTimer m_timer;
    QTimer m_heapTimer;
    // glibc's heap figures at the last sample; sampled every 2 s so that they alone do not
    // rewrite the file ten times a second.
    QJsonObject m_heap;
    // What the file holds, so that an unchanged status is not written again.
    QByteArray m_written;
};

}  // namespace vexmora

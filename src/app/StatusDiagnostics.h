#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vexmora {

class CBaseTemplateDlg;

// Test builds only (VEXMORA_DIAGNOSTICS): every 100 ms writes what the main window shows and
// where its play buttons are to a JSON file, when it changed, so that the end-to-end tests can
// read the status texts without reading pixels. The file is replaced atomically; the shipped
// program has no such code.
class StatusDiagnostics : public QObject {
    Q_OBJECT
public:
    // path: the file to keep up to date. Watches whichever main window exists.
    explicit StatusDiagnostics(QString path, QObject* parent = nullptr);

private:
    void Write();

    QString m_path;
    QTimer m_timer;
    // What the file holds, so that an unchanged status is not written again.
    QByteArray m_written;
};

}  // namespace vexmora

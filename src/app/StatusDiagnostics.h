#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <string>
#include <string_view>

namespace vexmora {

class CBaseTemplateDlg;

// Test builds only (VEXMORA_DIAGNOSTICS): every 100 ms writes what the main window shows and
// where its play buttons are to a JSON file, when it changed, so that the end-to-end tests can
// read the status texts without reading pixels. It also carries glibc's heap figures, so that a
// memory measurement can tell growth of the heap in use from growth of the heap held. The file
// is replaced atomically; the shipped program has no such code.
//
// The text is composed into a buffer that is kept between ticks: the measurements run this
// build, and building a JSON document of the whole word list ten times a second made two thirds
// of all its heap allocations, which the shipped program never makes.
class StatusDiagnostics : public QObject {
    Q_OBJECT
public:
    // path: the file to keep up to date. Watches whichever main window exists.
    explicit StatusDiagnostics(QString path, QObject* parent = nullptr);

private:
    struct HeapFigures {
        long long inUseKiB = 0;  // allocated blocks, mapped ones and glibc's per-thread caches
        long long arenaKiB = 0;  // what the heaps hold from the system
    };

    void Write();
    void SampleHeap();
    void Compose(CBaseTemplateDlg& window);

    QString m_path;
    QTimer m_timer;
    QTimer m_heapTimer;
    // glibc's heap figures at the last sample; sampled every 2 s so that they alone do not
    // rewrite the file ten times a second.
    HeapFigures m_heap;
    std::string m_text;     // composed this tick
    std::string m_written;  // what the file holds, so that an unchanged status is not written again
};

}  // namespace vexmora

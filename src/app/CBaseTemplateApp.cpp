#include "app/CBaseTemplateApp.h"

#include <QApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vexmora {
namespace {

// How often heap memory freed since the last time is handed back to the system.
constexpr int kReleaseFreedMemoryMs = 60 * 1000;

// glibc keeps freed heap pages for the process; a program that plays for hours would otherwise
// keep the high-water mark of every passing board and word list in its resident memory.
void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

CBaseTemplateApp::CBaseTemplateApp(MainWindowServices services) : m_services(std::move(services)) {}

int CBaseTemplateApp::InitInstance() {
    CBaseTemplateDlg dialog(m_services, m_settings);
    dialog.Initialise();
    // The window is shown rather than run modally: going to the tray hides it, and a modal run
    // would end there.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&dialog, &QDialog::finished, qApp, &QCoreApplication::quit);
    dialog.show();
    dialog.activateWindow();
    QTimer releaseFreedMemory;
    QObject::connect(&releaseFreedMemory, &QTimer::timeout, &ReleaseFreedMemory);
    releaseFreedMemory.start(kReleaseFreedMemoryMs);
    QApplication::exec();
    return 0;
}

}  // namespace vexmora

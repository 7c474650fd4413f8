// vexmora: the program. It needs an X11 display; its only option is --version.
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/CBaseTemplateApp.h"
#include "app/ProgramInfo.h"
#include "app/QtEventPump.h"
#include "app/QuitOnSignals.h"
#include "app/SupportComponent.h"
#include "platform/SystemClock.h"
#include "platform/x11/X11Backend.h"
#include "settings/CConfig.h"
#include "settings/Paths.h"
#include "ticker/TickerDefaults.h"
#ifdef VEXMORA_DIAGNOSTICS
#include "app/StatusDiagnostics.h"
#endif

namespace {

// Keeps glibc's first heap limits for the whole run. Left to adapt, freeing one screen capture
// of a few MiB raises them to its size: from then on every board picture and paint buffer is
// carved from the heap, and up to twice that much free memory at the heap's top is never handed
// back, so the resident size follows the busiest moment of play so far.
void FixHeapLimits() {
    constexpr int kLimitBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLimitBytes);
    mallopt(M_TRIM_THRESHOLD, kLimitBytes);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vexmora;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("vexmora " VEXMORA_VERSION);
        return 0;
    }
    FixHeapLimits();
    // The game is read and played through X11, and the program's own windows are told apart by
    // their X11 ids, so Qt draws through X11 too unless told otherwise.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "xcb", 1);

    X11Backend::OpenResult opened = X11Backend::Open();
    if (!opened.backend) {
        std::fprintf(stderr, "%s cannot start: %s\n", kProgramName, opened.error.c_str());
        return 1;
    }
    X11Backend& x11 = *opened.backend;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(VEXMORA_VERSION));
    // Desktops match the windows to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(VEXMORA_APP_ID));
    // Killed from outside (logout, Ctrl+C, kill) the program still ends through Qt, so that the
    // backend releases a button held mid-click on its way out.
    QuitOnSignals quitOnSignals;

#ifdef VEXMORA_DIAGNOSTICS
    // Test builds: the end-to-end tests read the main window's status from this file.
    std::optional<StatusDiagnostics> diagnostics;
    if (const char* path = std::getenv("VEXMORA_DIAGNOSTICS_FILE"))
        diagnostics.emplace(QString::fromLocal8Bit(path));
#endif

    SystemClock clock;
    QtEventPump events;
    MainWindowServices services{x11.GetDesktop(),
                                x11.GetCapture(),
                                x11.GetInput(),
                                clock,
                                events,
                                SettingsFilePath(),
                                ProgramFolder(),
                                NewsFileUrl(),
                                SupportComponent::DefaultReportFolder(PathEnvironment::OfThisProcess())};
    return CBaseTemplateApp(std::move(services)).InitInstance();
}

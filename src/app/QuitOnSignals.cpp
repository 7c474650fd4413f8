#include "app/QuitOnSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace vexmora {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// The pipe's write end, for the handler; -1 when no object is installed.
volatile sig_atomic_t g_signalPipe = -1;

// Only async-signal-safe calls: one write, with errno kept for the code it interrupted.
void WriteSignalByte(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (g_signalPipe >= 0)
        (void)!::write(g_signalPipe, &byte, 1);
    errno = savedErrno;
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_signalPipe = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::OnSignalByte);
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = true;
    for (const int signal : kSignals)
        m_installed = ::sigaction(signal, &action, nullptr) == 0 && m_installed;
    // A write past the file size limit then fails like one to a full disk, which every save
    // reports, instead of killing the program with the user's unsaved text.
    std::signal(SIGXFSZ, SIG_IGN);
}

QuitOnSignals::~QuitOnSignals() {
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    g_signalPipe = -1;
    for (const int fd : m_pipe)
        if (fd >= 0)
            ::close(fd);
}

void QuitOnSignals::OnSignalByte() {
    unsigned char byte = 0;
    while (::read(m_pipe[0], &byte, 1) == 1)
        m_received = byte;
    QCoreApplication::quit();
}

}  // namespace vexmora

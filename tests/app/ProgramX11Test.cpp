#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include "app/BugReportDialog.h"
#include "app/NativeWindowClass.h"
#include "app/QuitOnSignals.h"
#include "platform/x11/X11Backend.h"

namespace vexmora {
namespace {

// The report form carries the window class the monitor looks for, as other programs see it.
TEST(BugReportWindowClass, IsSetOnTheNativeWindow) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X11 display";
    X11Backend::OpenResult opened = X11Backend::Open();
    ASSERT_TRUE(opened.backend) << opened.error;
    QTemporaryDir folder;
    BugReportDialog form("hlpmenu", kNoWindow, QImage(), QFile::encodeName(folder.path()).toStdString());
    SetNativeWindowClass(form, BugReportDialog::kWindowClass);
    form.show();
    QApplication::processEvents();
    const auto id = static_cast<WindowId>(form.winId());
    EXPECT_EQ(opened.backend->GetDesktop().ClassName(id), "libBRDlg");
    EXPECT_EQ(opened.backend->GetDesktop().Title(id), "Send Bug Report");
}

// Killed while a click is held: the event loop ends and the backend releases what it pressed,
// as the server sees it through another connection.
TEST(QuitOnSignals, SignalMidPressEndsTheLoopAndReleasesEverythingHeld) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X11 display";
    X11Backend::OpenResult observer = X11Backend::Open();
    ASSERT_TRUE(observer.backend) << observer.error;
    const Input& server = observer.backend->GetInput();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        X11Backend::OpenResult program = X11Backend::Open();
        ASSERT_TRUE(program.backend) << program.error;
        QuitOnSignals quitOnSignals;
        ASSERT_TRUE(quitOnSignals.Installed());
        program.backend->GetInput().KeyDown(VirtualKey::Control);
        program.backend->GetInput().ButtonDown(MouseButton::Left);
        ASSERT_TRUE(server.IsButtonHeld(MouseButton::Left)) << signal;
        ASSERT_TRUE(server.IsControlHeld()) << signal;

        QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
        // Only for a failing test: a signal that never arrives must not hang the run.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
        guard.start(10000);
        QApplication::exec();
        EXPECT_EQ(quitOnSignals.ReceivedSignal(), signal);
        program.backend.reset();
        EXPECT_FALSE(server.IsButtonHeld(MouseButton::Left)) << signal;
        EXPECT_FALSE(server.IsControlHeld()) << signal;
    }
}

const QString kProgram = QStringLiteral(VEXMORA_BIN_DIR "/vexmora");

TEST(Program, WithoutADisplay_SaysSoAndExitsWithAnError) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("Vexmora cannot start"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("DISPLAY"))) << error.toStdString();
}

TEST(Program, StartsAndShowsItsMainWindow) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X11 display";
    X11Backend::OpenResult opened = X11Backend::Open();
    ASSERT_TRUE(opened.backend) << opened.error;
    const Desktop& desktop = opened.backend->GetDesktop();
    QProcess program;
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    WindowId found = kNoWindow;
    QElapsedTimer clock;
    clock.start();
    while (found == kNoWindow && clock.elapsed() < 15000 && program.state() == QProcess::Running) {
        for (const WindowId window : desktop.TopLevelWindows())
            if (desktop.Title(window) == "Vexmora 1.3 - Pogo version" && desktop.IsVisible(window))
                found = window;
        QThread::msleep(100);
    }
    EXPECT_NE(found, kNoWindow) << QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
    if (found != kNoWindow) {
        const Rect outer = desktop.OuterRect(found);
        EXPECT_GE(outer.Width(), 227);
        EXPECT_GE(outer.Height(), 328);
    }
    // Asked to end (SIGTERM), the program ends through its event loop rather than dying of the
    // signal.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace vexmora

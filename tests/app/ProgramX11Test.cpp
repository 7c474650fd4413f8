#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>

#include "app/BugReportDialog.h"
#include "app/NativeWindowClass.h"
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
    BugReportDialog form("hlpmenu", kNoWindow, QImage(), folder.path());
    SetNativeWindowClass(form, BugReportDialog::kWindowClass);
    form.show();
    QApplication::processEvents();
    const auto id = static_cast<WindowId>(form.winId());
    EXPECT_EQ(opened.backend->GetDesktop().ClassName(id), "libBRDlg");
    EXPECT_EQ(opened.backend->GetDesktop().Title(id), "Send Bug Report");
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
    program.kill();
    program.waitForFinished(5000);
}

}  // namespace
}  // namespace vexmora

// Listing the tests (at build time) runs without a display: Qt then draws off screen and the
// test skips itself.
int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

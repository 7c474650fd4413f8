#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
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

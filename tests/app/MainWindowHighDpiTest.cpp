#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/CBaseTemplateDlg.h"
#include "platform/fake/FakePlatform.h"

namespace vexmora {
namespace {

// On a screen Qt scales by 2 the fixed layout stays in logical pixels and the window's own DPI
// adjustment does not enlarge it a second time.
TEST(MainWindowHighDpi, QtScalesTheFixedLayoutOnce) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    QTemporaryDir folder;
    FakePlatform fake;
    fake.input.HoldControl(true);
    Settings settings;
    const std::string path = folder.path().toStdString();
    CBaseTemplateDlg window(
        MainWindowServices{fake.desktop, fake.desktop, fake.input, fake.clock, fake.events,
                           path + "/Korrimet.ini", path, "https://127.0.0.1:9/ticker.txt", path + "/reports"},
        settings);
    window.Initialise();
    window.show();
    EXPECT_EQ(window.ClientSize(), QSize(227, 328));
    EXPECT_EQ(window.ControlRect(CBaseTemplateDlg::kDisplayId), QRect(8, 11, 212, 77));
    EXPECT_EQ(window.ControlRect(CBaseTemplateDlg::kWordListId), QRect(8, 104, 211, 75));
    EXPECT_EQ(window.grab().size(), window.size() * 2);
}

}  // namespace
}  // namespace vexmora

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

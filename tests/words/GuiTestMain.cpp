#include <gtest/gtest.h>

#include <QApplication>

// Widgets need the application object for the whole run, and it must go before Qt's own statics.
// Without a platform named, the tests draw off screen (test discovery runs with no display).
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

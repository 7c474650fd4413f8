#include <gtest/gtest.h>

#include <QApplication>

#include "WidgetTestSupport.h"
#include "widgets/CSkinDialog.h"
#include "widgets/ResourceImages.h"
#include "widgets/ZindleDisplay.h"

namespace vexmora {
namespace {

// Run with Qt scaling the screen by 2: the fixed layout stays in logical pixels and Qt alone
// doubles it, so nothing is scaled twice.
TEST(HighDpi, LayoutStaysLogicalAndQtScalesItOnce) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    CSkinDialog dialog(156);
    dialog.resize(227, 328);
    dialog.show();
    dialog.SetStatusText(0, "Monitoring game...", false);
    dialog.SetStatusText(2, "Games: 3", false);
    EXPECT_EQ(dialog.StatusRect(0), (Rect{9, 308, 152, 325}));

    const QImage shown = test::KeepRender(dialog, QStringLiteral("skin-dialog-scaled-2x"));
    ASSERT_EQ(shown.size(), QSize(454, 656));
    const QImage skin = LoadBitmapResource(156).convertToFormat(QImage::Format_RGB32);
    for (const QPoint p : {QPoint(3, 150), QPoint(100, 50), QPoint(200, 300)})
        EXPECT_EQ(shown.pixel(p * 2), skin.pixel(p)) << p.x() << "," << p.y();

    test::FakeSource source;
    source.alwaysHint = false;
    ZindleDisplay display(&dialog);
    display.setGeometry(8, 11, 212, 77);
    display.SetSource(&source);
    display.SetScreenState(std::string(15, '.'));
    display.ShowMoves({4});  // the arrow centred on (80, 30)
    display.show();
    const QImage panel = display.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(panel.size(), QSize(424, 154));
    EXPECT_TRUE(test::Near(panel.pixel(79 * 2, 30 * 2), 0xe8, 0x12, 0x12, 8));
    EXPECT_EQ(panel.pixel(150 * 2, 60 * 2), skin.pixel(158, 71));
}

}  // namespace
}  // namespace vexmora

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>
#include <QSignalSpy>

#include "WidgetTestSupport.h"
#include "widgets/CSkinDialog.h"
#include "widgets/CommandEvent.h"
#include "widgets/ResourceImages.h"

namespace vexmora {
namespace {

constexpr int kSkin = 156;

// The main window's picture buttons where the main window puts them.
void PlaceButtons(CSkinDialog& dialog, int shiftUp) {
    dialog.ShowHintButton().move(10, 236 - shiftUp);
    dialog.PlayHintButton().move(10, 268 - shiftUp);
    dialog.AutoPlayButton().move(117, 236 - shiftUp);
    dialog.CollapseButton().move(117, 268 - shiftUp);
}

TEST(SkinDialog, StatusRects_FollowTheClientSize) {
    struct Case {
        int width, height;
        std::array<Rect, 5> rects;
    };
    const Case cases[] = {
        {227,
         328,
         {Rect{9, 308, 152, 325},
          {168, 308, 227, 323},
          {9, 190, 111, 203},
          {112, 190, 222, 203},
          {9, 203, 222, 218}}},
        {300,
         400,
         {Rect{9, 380, 225, 397},
          {241, 380, 300, 395},
          {82, 262, 184, 275},
          {185, 262, 295, 275},
          {82, 275, 295, 290}}},
    };
    for (const Case& c : cases) {
        CSkinDialog dialog(kSkin);
        dialog.resize(c.width, c.height);
        dialog.show();
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(dialog.StatusRect(slot), c.rects[slot])
                << c.width << "x" << c.height << " slot " << slot;
    }
}

TEST(SkinDialog, StatusRects_KeptWhenTheHeightDropsToZero) {
    CSkinDialog dialog(kSkin);
    dialog.resize(227, 328);
    dialog.show();
    QResizeEvent minimised(QSize(227, 0), QSize(227, 328));
    QApplication::sendEvent(&dialog, &minimised);
    EXPECT_EQ(dialog.StatusRect(0), (Rect{9, 308, 152, 325}));
    EXPECT_EQ(dialog.StatusRect(4), (Rect{9, 203, 222, 218}));
}

TEST(SkinDialog, SetStatusText_OnlySlotsZeroToFour) {
    CSkinDialog dialog(kSkin);
    for (int slot = 0; slot < 5; ++slot)
        ASSERT_TRUE(dialog.SetStatusText(slot, "slot " + std::to_string(slot), false));
    EXPECT_FALSE(dialog.SetStatusText(5, "five", true));
    EXPECT_FALSE(dialog.SetStatusText(-1, "minus one", true));
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(dialog.StatusText(slot), "slot " + std::to_string(slot));
    EXPECT_TRUE(dialog.SetStatusText(4, "Tokens: 120", false));
    EXPECT_EQ(dialog.StatusText(4), "Tokens: 120");
}

TEST(SkinDialog, Paint_TextsInTheirColoursAndClippedToTheirRectangles) {
    CSkinDialog dialog(kSkin);
    dialog.resize(227, 328);
    PlaceButtons(dialog, 0);
    dialog.show();
    const QImage skin = LoadBitmapResource(kSkin);
    dialog.SetStatusText(0, "Monitoring game...", true);
    dialog.SetStatusText(1, "1:05", true);
    dialog.SetStatusText(2, "Games: 12 and a long tail that would run on", true);
    dialog.SetStatusText(4, "Tokens: 3450", true);
    const QImage shown = test::KeepRender(dialog, QStringLiteral("skin-dialog"));

    const auto countInk = [&](QRect area, int r, int g, int b) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test::Near(shown.pixel(x, y), r, g, b, 40) && shown.pixel(x, y) != skin.pixel(x, y);
        return n;
    };
    EXPECT_GT(countInk(QRect(9, 308, 143, 17), 255, 255, 255), 20);   // slot 0, white
    EXPECT_GT(countInk(QRect(168, 308, 59, 15), 255, 255, 255), 10);  // slot 1, white
    EXPECT_GT(countInk(QRect(9, 190, 102, 13), 0, 0, 0), 20);         // slot 2, black
    EXPECT_GT(countInk(QRect(9, 203, 213, 15), 0, 0, 0), 20);         // slot 4, black
    // Slot 2's long text stops at its right edge: slot 3's empty rectangle shows the skin.
    for (int y = 190; y < 203; ++y)
        for (int x = 112; x < 222; ++x)
            ASSERT_EQ(shown.pixel(x, y), skin.pixel(x, y)) << x << "," << y;
}

TEST(SkinDialog, Paint_CollapsedShowsTheLowerPartOfTheSkin) {
    CSkinDialog dialog(kSkin);
    dialog.SetCollapseOffset(240);
    dialog.SetExpanded(false);
    dialog.resize(227, 88);
    PlaceButtons(dialog, 240);
    dialog.ShowExpandedState(false);
    dialog.show();
    dialog.SetStatusText(0, "Playing...", true);
    const QImage shown = test::KeepRender(dialog, QStringLiteral("skin-dialog-collapsed"));
    const QImage skin = LoadBitmapResource(kSkin);
    for (const QPoint p : {QPoint(2, 62), QPoint(113, 30), QPoint(224, 80), QPoint(5, 0)})
        EXPECT_EQ(shown.pixel(p), skin.pixel(p + QPoint(0, 240))) << p.x() << "," << p.y();
    // The Collapse button, moved up with the window, now reads EXPAND.
    EXPECT_EQ(shown.copy(117, 28, 100, 30), LoadBitmapResource(141).convertToFormat(QImage::Format_RGB32));
}

TEST(SkinDialog, ShowPlayingState_SwitchesPicturesAndButtons) {
    struct Case {
        bool autoPlayOn, expanded;
        std::array<int, 4> autoPlayPictures;
        bool showHintEnabled, playHintEnabled;
    };
    const Case cases[] = {
        {true, true, {153, 154, 155, 159}, false, false},
        {true, false, {153, 154, 155, 159}, false, false},
        {false, true, {150, 151, 152, 164}, true, true},
        {false, false, {150, 151, 152, 164}, false, true},  // collapsed: Show Hint stays off
    };
    for (const Case& c : cases) {
        CSkinDialog dialog(kSkin);
        dialog.ShowPlayingState(!c.autoPlayOn);  // start from the other state
        dialog.SetExpanded(c.expanded);
        dialog.ShowPlayingState(c.autoPlayOn);
        EXPECT_EQ(dialog.AutoPlayButton().BitmapNumbers(), c.autoPlayPictures) << c.autoPlayOn << c.expanded;
        EXPECT_EQ(dialog.ShowHintButton().isEnabled(), c.showHintEnabled) << c.autoPlayOn << c.expanded;
        EXPECT_EQ(dialog.PlayHintButton().isEnabled(), c.playHintEnabled) << c.autoPlayOn << c.expanded;
    }
}

TEST(SkinDialog, ShowExpandedState_CollapseOrExpandPictures) {
    CSkinDialog dialog(kSkin);
    EXPECT_EQ(dialog.CollapseButton().BitmapNumbers(), (std::array<int, 4>{138, 139, 140, 160}));
    dialog.ShowExpandedState(false);
    EXPECT_EQ(dialog.CollapseButton().BitmapNumbers(), (std::array<int, 4>{141, 142, 143, 161}));
    dialog.ShowExpandedState(true);
    EXPECT_EQ(dialog.CollapseButton().BitmapNumbers(), (std::array<int, 4>{138, 139, 140, 160}));
}

TEST(SkinDialog, StartState_PicturesExpandedAndButtonIds) {
    CSkinDialog dialog(kSkin);
    EXPECT_TRUE(dialog.Expanded());
    EXPECT_EQ(dialog.PlayHintButton().BitmapNumbers(), (std::array<int, 4>{144, 145, 146, 162}));
    EXPECT_EQ(dialog.ShowHintButton().BitmapNumbers(), (std::array<int, 4>{147, 148, 149, 163}));
    EXPECT_TRUE(dialog.ShowHintButton().isDefault());
    EXPECT_EQ(dialog.Button(1003), &dialog.AutoPlayButton());
    EXPECT_EQ(dialog.Button(1004), &dialog.ShowHintButton());
    EXPECT_EQ(dialog.Button(1005), &dialog.PlayHintButton());
    EXPECT_EQ(dialog.Button(1006), &dialog.CollapseButton());
    EXPECT_EQ(dialog.Button(1007), nullptr);
}

TEST(SkinDialog, CommandEvent_BecomesTheCommandSignal) {
    CSkinDialog dialog(kSkin);
    QSignalSpy spy(&dialog, &CSkinDialog::Command);
    CommandEvent command(32798);
    QApplication::sendEvent(&dialog, &command);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 32798);
}

}  // namespace
}  // namespace vexmora

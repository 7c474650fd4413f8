#include <gtest/gtest.h>

#include <QPainter>
#include <array>
#include <optional>

#include "WidgetTestSupport.h"
#include "widgets/DisplaySource.h"
#include "widgets/ResourceImages.h"
#include "widgets/ZindleDisplay.h"

namespace vexmora {
namespace {

using test::FakeSource;
using test::Solid;
using test::ToBitmap;

// A distinct colour for each probe position's picture.
QRgb ProbeColour(int position) {
    return qRgb(20 + position * 12, 180 - position * 9, 60 + position * 5);
}

std::string StateWith(std::initializer_list<int> found) {
    std::string state(15, '.');
    for (int position : found)
        state[position] = 'X';
    return state;
}

class ZindleDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 15; ++i)
            m_source.probes[i] = Solid(12, 10, ProbeColour(i));
        m_source.board = Solid(376, 152, qRgb(30, 60, 200));
        m_display.resize(212, 77);
        m_display.SetSource(&m_source);
    }

    QImage Paint() { return test::Render(m_display); }

    // The arrow is centred on its point; its head is solid red just below the centre.
    static bool ArrowAt(const QImage& shown, Point p) {
        return test::Near(shown.pixel(p.x - 1, p.y), 0xe8, 0x12, 0x12, 8);
    }
    static bool Contains(const QImage& shown, QRgb colour) {
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == colour)
                    return true;
        return false;
    }
    // Black pixels of the hint word around its box.
    static int HintInk(const QImage& shown) {
        int n = 0;
        for (int y = 15; y < 65; ++y)
            for (int x = 30; x < 140; ++x)
                n += test::Near(shown.pixel(x, y), 0, 0, 0, 60);
        return n;
    }

    FakeSource m_source;
    ZindleDisplay m_display;
};

TEST_F(ZindleDisplayTest, EmptyStateShowsOnlyTheSkin) {
    const QImage shown = test::KeepRender(m_display, QStringLiteral("display-empty"));
    const QImage skin = LoadBitmapResource(156).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, skin.copy(8, 11, 212, 77));
    EXPECT_EQ(m_display.PaintCount(), 0);
}

TEST_F(ZindleDisplayTest, FirstButtonFoundIsTheOnlyElementDrawn) {
    m_display.SetScreenState(StateWith({3, 5}));
    const QImage shown = Paint();
    EXPECT_EQ(shown.pixel(80, 30), ProbeColour(3));
    EXPECT_EQ(shown.pixel(91, 39), ProbeColour(3));
    EXPECT_FALSE(Contains(shown, ProbeColour(5)));
    EXPECT_FALSE(Contains(shown, qRgb(30, 60, 200)));  // no board
    EXPECT_EQ(HintInk(shown), 0);                      // an element hides the hint word

    m_display.SetScreenState(StateWith({0, 7}));
    EXPECT_EQ(Paint().pixel(60, 30), ProbeColour(0));
}

TEST_F(ZindleDisplayTest, LaterElementOnlyWhereTheMoveIsMarked) {
    m_source.alwaysHint = false;  // the marker goes after one paint
    m_display.SetScreenState(StateWith({9}));
    m_display.ShowMoves({9});
    ASSERT_EQ(m_display.MarkerPoint(), (Point{80, 30}));
    EXPECT_EQ(Paint().pixel(90, 36), ProbeColour(9));
    ASSERT_EQ(m_display.MarkerPoint(), (Point{-1, -1}));
    const QImage shown = Paint();
    EXPECT_FALSE(Contains(shown, ProbeColour(9)));
    EXPECT_EQ(shown.pixel(100, 40), qRgb(30, 60, 200));  // the board picture instead
}

TEST_F(ZindleDisplayTest, PlayPointMapsIntoTheBoardPicture) {
    struct Case {
        Point play;
        Point marker;
    };
    const Case cases[] = {
        {{100, 200}, {1, 6}},
        {{476, 352}, {210, 76}},  // 210 / 376 is computed first, slightly low: 210, not 211
        {{200, 250}, {56, 29}},
        {{-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        m_source.playPoint = c.play;
        m_display.ShowMoves({14});
        EXPECT_EQ(m_display.MarkerPoint(), c.marker) << c.play.x << "," << c.play.y;
    }
    // A small picture is not enlarged: a 100 x 50 field maps one to one.
    m_source.boardRect = Rect{0, 0, 99, 49};
    m_source.playPoint = Point{40, 30};
    m_display.ShowMoves({14});
    EXPECT_EQ(m_display.MarkerPoint(), (Point{41, 36}));
}

TEST_F(ZindleDisplayTest, ShowMoves_OnlyTheFirstCodeAndOnlyValidOnes) {
    m_display.ShowMoves({0, 3});
    EXPECT_EQ(m_display.MarkerPoint(), (Point{60, 30}));
    m_display.ShowMoves({6});
    EXPECT_EQ(m_display.MarkerPoint(), (Point{80, 30}));
    m_display.ShowMoves({});
    EXPECT_EQ(m_display.MarkerPoint(), (Point{-1, -1}));
    m_display.ShowMoves({15});
    EXPECT_EQ(m_display.MarkerPoint(), (Point{-1, -1}));
    m_display.ShowMoves({-3});
    EXPECT_EQ(m_display.MarkerPoint(), (Point{-1, -1}));
}

TEST_F(ZindleDisplayTest, ArrowBlinksOnOddPaintsThenGoes) {
    struct Case {
        bool alwaysHint;
        std::vector<bool> arrowOnPaint;  // paints 1, 2, ...
    };
    const Case cases[] = {
        {true, {true, false, true, false, true, false, true, false, false, false}},
        {false, {true, false, false, false}},
    };
    m_display.SetScreenState(StateWith({}));
    for (const Case& c : cases) {
        m_source.alwaysHint = c.alwaysHint;
        m_source.playPoint = Point{200, 250};
        m_display.ShowMoves({});
        m_display.ShowMoves({14});  // a new target: shown on the very next paint
        for (std::size_t paint = 0; paint < c.arrowOnPaint.size(); ++paint)
            EXPECT_EQ(ArrowAt(Paint(), Point{56, 29}), c.arrowOnPaint[paint])
                << "AlwaysHint " << c.alwaysHint << ", paint " << paint + 1;
    }
}

TEST_F(ZindleDisplayTest, SameTargetKeepsTheBlinkNewTargetResetsIt) {
    m_display.SetScreenState(StateWith({}));
    m_display.ShowMoves({3});
    Paint();
    ASSERT_TRUE(m_display.BlinkToggle());
    m_display.ShowMoves({5});  // positions 3 and 5 share one place: the same target
    EXPECT_TRUE(m_display.BlinkToggle());
    EXPECT_EQ(m_display.PaintCount(), 0);
    m_display.ShowMoves({0});
    EXPECT_FALSE(m_display.BlinkToggle());
}

TEST_F(ZindleDisplayTest, EmptyMoveListClearsTheArrow) {
    m_display.SetScreenState(StateWith({}));
    m_display.ShowMoves({8});
    ASSERT_TRUE(ArrowAt(Paint(), Point{80, 30}));
    Paint();
    m_display.ShowMoves({});
    EXPECT_FALSE(ArrowAt(Paint(), Point{80, 30}));
    EXPECT_FALSE(ArrowAt(Paint(), Point{80, 30}));
}

TEST_F(ZindleDisplayTest, HintWordOnlyOnTheMainScreenWithAlwaysHint) {
    struct Case {
        int screenKind;
        bool alwaysHint;
        bool shown;
    };
    const Case cases[] = {{1, true, true}, {1, false, false}, {2, true, false}, {0, true, false}};
    m_source.board.reset();
    m_display.SetScreenState(StateWith({11}));
    for (const Case& c : cases) {
        m_source.screenKind = c.screenKind;
        m_source.alwaysHint = c.alwaysHint;
        EXPECT_EQ(HintInk(Paint()) > 40, c.shown) << c.screenKind << " " << c.alwaysHint;
    }
}

TEST_F(ZindleDisplayTest, RenderedScenes) {
    m_source.board = ToBitmap(test::SampleBoard());
    m_source.playPoint = Point{100 + 8 + 3 * 45 + 20, 200 + 10 + 6 + 26};
    m_source.hintWord = "quartz";
    m_display.SetScreenState(StateWith({11}));
    m_display.ShowMoves({14});
    const QImage scene = test::KeepRender(m_display, QStringLiteral("display-board-hint-arrow"));
    EXPECT_TRUE(ArrowAt(scene, m_display.MarkerPoint()));
    EXPECT_GT(HintInk(scene), 40);

    // A game button found: its picture at its place and the arrow on it.
    QImage button(60, 22, QImage::Format_RGB32);
    button.fill(Qt::white);
    {
        QPainter p(&button);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(0x8a, 0x4a, 0x00), 1));
        p.setBrush(QColor(0xff, 0x96, 0x00));
        p.drawRoundedRect(QRectF(0.5, 0.5, 59, 21), 8, 8);
        p.setPen(Qt::white);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 60, 22), Qt::AlignCenter, QStringLiteral("PLAY"));
    }
    m_source.probes[7] = ToBitmap(button);
    m_display.SetScreenState(StateWith({7}));
    m_display.ShowMoves({7});
    const QImage element = test::KeepRender(m_display, QStringLiteral("display-element-arrow"));
    EXPECT_EQ(element.pixel(90, 40), qRgb(0xff, 0x96, 0x00));
    EXPECT_TRUE(ArrowAt(element, Point{60, 30}));
}

}  // namespace
}  // namespace vexmora

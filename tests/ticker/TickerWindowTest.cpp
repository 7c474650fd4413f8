#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <memory>
#include <vector>

#include "ticker/TickerText.h"
#include "ticker/TickerWindow.h"

namespace vexmora {
namespace {

// The main window's size and its status control's place: (W - 75, H - 17, 71, 14).
const QSize kMainWindowSize(227, 328);
const QRect kStatusRect(227 - 75, 328 - 17, 71, 14);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QString kSeparator = QString::fromLatin1(kTickerSeparator.data(), kTickerSeparator.size());

class TickerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_mainWindow.resize(kMainWindowSize);
        m_mainWindow.setStyleSheet(QStringLiteral("background: #334"));
        auto* statusControl = new QLabel(QStringLiteral("status"), &m_mainWindow);
        statusControl->setGeometry(kStatusRect);
        m_window = new TickerWindow(&m_mainWindow, kStatusRect, kWhite, kRed);
        m_mainWindow.show();
    }

    // Whether the strip shows the start of `frame` (the text as it continues to the right) and
    // enough of it: all of it, or characters reaching past the right edge.
    ::testing::AssertionResult ShowsFrame(const QString& frame) const {
        const QString& shown = m_window->ShownText();
        if (!frame.startsWith(shown))
            return ::testing::AssertionFailure() << "shows '" << shown.toStdString() << "'";
        if (shown != frame && m_window->fontMetrics().horizontalAdvance(shown) <= m_window->width())
            return ::testing::AssertionFailure() << "stops short at '" << shown.toStdString() << "'";
        return ::testing::AssertionSuccess();
    }

    // One tick of the 150 ms repaint timer, drawn at once.
    QImage Tick() {
        m_window->Scroll();
        return m_window->grab().toImage();
    }

    QWidget m_mainWindow;
    TickerWindow* m_window = nullptr;
};

TEST_F(TickerWindowTest, CoversTheStatusControlOnlyWhileThereIsText) {
    EXPECT_EQ(m_window->geometry(), kStatusRect);
    EXPECT_EQ(m_window->parentWidget(), &m_mainWindow);
    EXPECT_FALSE(m_window->isVisible());
    m_window->SetText(QStringLiteral("News"));
    EXPECT_TRUE(m_window->isVisible());
    // Drawn above the status control, which was created before it.
    EXPECT_EQ(m_mainWindow.childAt(kStatusRect.center()), m_window);
    m_window->SetText(QString());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(TickerWindowTest, TextThatFitsIsDrawnStill) {
    m_window->SetText(QStringLiteral("Hi!"));
    for (int tick = 0; tick < 5; ++tick) {
        Tick();
        EXPECT_EQ(m_window->ShownText(), QStringLiteral("Hi!"));
    }
}

TEST_F(TickerWindowTest, LongTextMovesOneCharacterPerTickAndWraps) {
    const QString text = QStringLiteral("Word of the day: QUIXOTIC, worth a fortune on the board");
    m_window->SetText(text);
    const qsizetype length = text.size();
    qsizetype firstWrap = -1;
    for (qsizetype tick = 0; tick < length; ++tick) {
        const QString tail = text.mid(tick);
        const bool wraps = m_window->ShownText().size() > tail.size();
        if (wraps && firstWrap < 0)
            firstWrap = tick;
        // Once the tail is on screen it is followed by the separator and the start, to the end.
        EXPECT_EQ(wraps, firstWrap >= 0) << tick;
        EXPECT_TRUE(ShowsFrame(wraps ? tail + kSeparator + text : tail)) << tick;
        Tick();
    }
    EXPECT_GT(firstWrap, 0);
    EXPECT_TRUE(ShowsFrame(text));
}

TEST_F(TickerWindowTest, MegabyteTextIsCutToWhatTheStripShows) {
    QString text;
    while (text.size() < (1 << 20))
        text += QStringLiteral("Vexmora news %1, ").arg(text.size());
    m_window->SetText(text);
    for (qsizetype tick = 0; tick < 50; ++tick) {
        ASSERT_TRUE(ShowsFrame(text.mid(tick))) << tick;
        // A strip 71 pixels wide holds a few dozen characters at most.
        EXPECT_LT(m_window->ShownText().size(), 200) << tick;
        Tick();
    }
}

// A news file near its megabyte cap whose records end one a second gives the strip a new
// megabyte text every second: measured only where it can show, each still shows its right part
// and fills the strip (what taking one up costs is bench-ticker's changing-text line).
TEST_F(TickerWindowTest, MegabyteTextThatChangesEverySecondShowsWhereTheStripWas) {
    QString text;
    while (text.size() < (1 << 20))
        text += QStringLiteral("Vexmora news %1, ").arg(text.size());
    constexpr int kChanges = 10;
    std::vector<QString> texts;
    for (int change = 0; change < kChanges; ++change)
        texts.push_back(text.mid(change * 17));
    // About a second of ticks on each text; the strip goes on from where it was.
    constexpr int kTicksPerChange = 7;
    std::vector<QString> shown;
    for (const QString& next : texts) {
        m_window->SetText(next);
        for (int tick = 0; tick < kTicksPerChange; ++tick)
            m_window->Scroll();
        shown.push_back(m_window->ShownText());
    }
    // The first text also took the frame it showed with.
    for (std::size_t change = 0; change < texts.size(); ++change) {
        const auto lastStart = static_cast<qsizetype>((change + 1) * kTicksPerChange);
        EXPECT_TRUE(texts[change].mid(lastStart, 200).startsWith(shown[change])) << change;
        EXPECT_GT(m_window->fontMetrics().horizontalAdvance(shown[change]), m_window->width()) << change;
    }
}

TEST_F(TickerWindowTest, RepaintsBetweenTicksDoNotMoveTheText) {
    const QString text = QStringLiteral("Word of the day: QUIXOTIC, worth a fortune on the board");
    m_window->SetText(text);
    Tick();
    // The main window repaints under the strip, as when a status text changes.
    m_mainWindow.repaint();
    m_window->repaint();
    EXPECT_TRUE(ShowsFrame(text.mid(1)));
}

TEST_F(TickerWindowTest, ShorterTextRestartsFromItsFirstCharacter) {
    m_window->SetText(QStringLiteral("A long first item that scrolls on and on and on"));
    for (int tick = 0; tick < 30; ++tick)
        Tick();
    const QString shorter = QStringLiteral("A second, shorter item");
    m_window->SetText(shorter);
    Tick();
    EXPECT_TRUE(ShowsFrame(shorter));
    Tick();
    EXPECT_TRUE(ShowsFrame(shorter.mid(1)));
}

TEST_F(TickerWindowTest, WiderStripMeasuresTheTextAgain) {
    const QString text = QStringLiteral("Word of the day: QUIXOTIC");
    m_window->SetText(text);
    Tick();
    EXPECT_TRUE(ShowsFrame(text.mid(1)));
    // Wide enough for the whole text: it stands still from the left edge.
    m_window->resize(m_window->fontMetrics().horizontalAdvance(text) + 4, m_window->height());
    Tick();
    EXPECT_EQ(m_window->ShownText(), text);
}

TEST_F(TickerWindowTest, DrawsWhiteTextOnRedAndSavesAPicture) {
    m_window->SetText(QStringLiteral("Vexmora news: new words"));
    const QImage strip = Tick();
    ASSERT_EQ(strip.size(), kStatusRect.size());
    // The text is smoothed: count pure red background and light text pixels.
    int red = 0;
    int light = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const QColor pixel = strip.pixelColor(x, y);
            red += pixel == kRed;
            light += pixel.green() > 160 && pixel.blue() > 160;
        }
    }
    EXPECT_GT(red, strip.width() * strip.height() / 2);
    EXPECT_GT(light, 20);

    QDir().mkpath(QStringLiteral(VEXMORA_TEST_OUTPUT));
    const QImage whole = m_mainWindow.grab().toImage().scaled(kMainWindowSize * 3);
    EXPECT_TRUE(whole.save(QStringLiteral(VEXMORA_TEST_OUTPUT "/ticker-window.png")));
}

}  // namespace
}  // namespace vexmora

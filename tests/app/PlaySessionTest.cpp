#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "app/PlayDisplay.h"
#include "app/PlaySession.h"
#include "platform/MemoryWordList.h"
#include "screen/ScreenFixtures.h"
#include "settings/Settings.h"

namespace vexmora {
namespace {

using testing::kWindowAt;

// The display the play controller reports to; the session needs one, these tests read none.
class SilentDisplay final : public PlayDisplay {
public:
    void SetStatusText(int, const std::string&, bool) override {}
    void ShowPlayingState(bool) override {}
    void SetScreenState(const std::string& state) override { screenState = state; }
    void ShowMoves(const std::vector<int>&) override {}
    std::optional<std::string> SelectedWord() const override { return std::nullopt; }
    bool BugReportFormOpen() const override { return false; }
    void HideToTray() override {}
    std::string screenState;
};

class PlaySessionTest : public ::testing::Test {
protected:
    PlaySessionTest() { m_settings.Dictionary = std::string(VEXMORA_BIN_DIR) + "/dictionary.dat"; }

    PlaySession& Session() {
        if (!m_session)
            m_session = std::make_unique<PlaySession>(
                PlaySessionPlatform{m_fake.desktop, m_fake.desktop, m_fake.input, m_fake.clock, m_fake.events,
                                    m_fake.timers},
                m_settings, m_words, m_display, std::string(VEXMORA_BIN_DIR));
        return *m_session;
    }

    // Presses Play Hint and runs until it is over; virtual time waits while the engine searches.
    bool PlayOneHint() {
        Session().Controller().PlayHint();
        return m_fake.RunUntil(
            [this] {
                while (m_session->Moves().SearchRunning())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !m_session->Controller().AutoPlayOn();
            },
            10000);
    }

    FakePlatform m_fake;
    Settings m_settings;
    MemoryWordList m_words;
    SilentDisplay m_display;
    std::unique_ptr<PlaySession> m_session;
};

// The board's letters go from the reader to the engine, the engine's word back to the player:
// a hint on a board clicks the game, the tiles of a listed word in its order, then confirms.
TEST_F(PlaySessionTest, PlayHintLaysAListedWordOnItsTilesThenConfirms) {
    const std::optional<testing::ScreenFixture> fixture = testing::LoadScreenFixture("board-seed-1");
    ASSERT_TRUE(fixture);
    testing::ShowFixture(m_fake, *fixture);
    // The window is searched one region per try.
    bool located = false;
    for (int tick = 0; tick < 6 && !located; ++tick)
        located = Session().Screen().LocateGameArea();
    ASSERT_TRUE(located);

    ASSERT_TRUE(PlayOneHint());
    EXPECT_EQ(m_display.screenState[8], 'X') << "the confirm button shows on a board";
    ASSERT_GT(m_words.Count(), 0) << "the engine listed the board's words";

    std::map<std::pair<int, int>, char> letterAt;
    for (const auto& tile : fixture->truth["snapshot"]["free"])
        letterAt[{tile["click"]["x"].get<int>(), tile["click"]["y"].get<int>()}] =
            tile["letter"].get<std::string>()[0];
    std::vector<Point> clicks;
    for (const Point p : m_fake.input.ButtonDownPoints())
        clicks.push_back({p.x - kWindowAt.x, p.y - kWindowAt.y});
    ASSERT_GE(clicks.size(), 4u);
    EXPECT_EQ(clicks.front(), fixture->Origin());
    std::string spelled;
    for (std::size_t i = 1; i + 1 < clicks.size(); ++i) {
        const auto tile = letterAt.find({clicks[i].x, clicks[i].y});
        ASSERT_NE(tile, letterAt.end()) << "click " << i << " on no free tile";
        spelled += tile->second;
    }
    // A wildcard tile ('*') stands for any letter of the word.
    const std::vector<std::string> listed = m_words.Items();
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [&](const std::string& word) {
                                return word.size() == spelled.size() &&
                                       std::equal(word.begin(), word.end(), spelled.begin(),
                                                  [](char w, char t) { return t == '*' || t == w; });
                            }))
        << spelled << " is no listed word";
    const Rect confirm = Session().Screen().ProbeRects()[8];
    const Point last = clicks.back();  // window pixels, as the probe rectangles
    EXPECT_TRUE(last.x >= confirm.left && last.x < confirm.right && last.y >= confirm.top &&
                last.y < confirm.bottom);
}

// Without a game area there is nothing to hint on, and the session's timers stop with it.
TEST_F(PlaySessionTest, HintWithoutGameDoesNothingAndTimersStopWithTheSession) {
    Session().Controller().Start();
    EXPECT_TRUE(PlayOneHint());
    EXPECT_TRUE(m_fake.input.ButtonDownPoints().empty());
    EXPECT_GT(m_fake.RunFor(2000), 0) << "the monitor timer ticks";
    m_session.reset();
    m_fake.RunFor(2000);  // a tick routed to a destroyed controller would crash here
    EXPECT_TRUE(m_fake.input.ButtonDownPoints().empty());
}

}  // namespace
}  // namespace vexmora

// vexmora-cli play on a sequence of the stand-in's screenshots: its clicks land on the tiles of a
// word from the word list and on the buttons each screen shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen/ScreenFixtures.h"

namespace vexmora {
namespace {

// What vexmora-cli play printed for one picture.
struct PlayedPicture {
    std::string file;
    std::string state;
    std::string board;
    std::vector<Point> clicks;
};

std::vector<PlayedPicture> ParsePlayOutput(const std::string& output) {
    std::vector<PlayedPicture> pictures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  state: ", 0) == 0 && !pictures.empty()) {
            pictures.back().state = line.substr(9);
        } else if (line.rfind("  board: ", 0) == 0 && !pictures.empty()) {
            pictures.back().board = line.substr(9);
        } else if (line.rfind("  click: ", 0) == 0 && !pictures.empty()) {
            Point click;
            std::istringstream(line.substr(9)) >> click.x >> click.y;
            pictures.back().clicks.push_back(click);
        } else if (!line.empty() && line[0] != ' ') {
            pictures.push_back({line, {}, {}, {}});
        }
    }
    return pictures;
}

std::string RunCli(const std::string& arguments, int& exitCode) {
    const std::string command = std::string(VEXMORA_BIN_DIR) + "/vexmora-cli " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    const int status = pipe ? pclose(pipe) : -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::set<std::string> BundledWords() {
    std::ifstream in(std::string(VEXMORA_BIN_DIR) + "/dictionary.dat");
    std::set<std::string> words;
    for (std::string word; std::getline(in, word);) {
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        words.insert(word);
    }
    return words;
}

// A listed word laid with these tiles: one of the same length agreeing letter by letter, a
// wildcard tile ('*') standing for any letter.
bool SpellsAWord(const std::set<std::string>& words, const std::string& tiles) {
    for (const std::string& word : words) {
        if (word.size() != tiles.size())
            continue;
        bool agrees = true;
        for (std::size_t i = 0; i < word.size() && agrees; ++i)
            agrees = tiles[i] == '*' || tiles[i] == word[i];
        if (agrees)
            return true;
    }
    return false;
}

// The fixture read as the program reads it: its screen state and probe rectangles (window pixels).
struct FixtureReading {
    std::string state;
    std::vector<Rect> probes;
};

FixtureReading ReadFixture(const testing::ScreenFixture& fixture) {
    FakePlatform fake;
    testing::ShowFixture(fake, fixture);
    GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
    bool located = false;
    for (int tick = 0; tick < 6 && !located; ++tick)
        located = screen.LocateGameArea();
    FixtureReading reading{screen.ReadScreen(), {}};
    for (const Rect r : screen.ProbeRects())
        reading.probes.push_back({r.left, r.top, r.right, r.bottom});
    return reading;
}

bool Inside(Point p, const Rect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

TEST(CliPlay, HintsOnASequenceClickAWordsTilesAndTheButtonsShown) {
    // A board, the same board again, a finished game (its play-again button), another board, and
    // a board under the welcome screen (its button).
    const std::vector<std::string> sequence = {"board-seed-1", "board-seed-1", "end", "board-seed-3",
                                               "welcome"};
    std::string arguments = "play";
    for (const std::string& name : sequence)
        arguments += " '" + testing::ScreensFolder().string() + "/" + name + ".png'";
    int exitCode = -1;
    const std::vector<PlayedPicture> played = ParsePlayOutput(RunCli(arguments, exitCode));
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(played.size(), sequence.size());
    const std::set<std::string> words = BundledWords();
    ASSERT_FALSE(words.empty());

    for (std::size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE(sequence[i]);
        const std::optional<testing::ScreenFixture> fixture = testing::LoadScreenFixture(sequence[i]);
        ASSERT_TRUE(fixture);
        const FixtureReading reading = ReadFixture(*fixture);
        const std::vector<Point>& clicks = played[i].clicks;
        EXPECT_NE(played[i].file.find(sequence[i] + ".png"), std::string::npos);
        EXPECT_EQ(played[i].state, reading.state);
        // A screen with a button (positions 0 to 7) gets one click, on the first of them.
        const std::size_t button = reading.state.substr(0, 8).find('X');
        if (button != std::string::npos) {
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_TRUE(Inside(clicks[0], reading.probes[button])) << clicks[0].x << "," << clicks[0].y;
            continue;
        }
        EXPECT_EQ(played[i].board, fixture->truth["snapshot"]["boardText"].get<std::string>());
        // The game is clicked first, then a word's tiles in its order, then the confirm button.
        ASSERT_GE(clicks.size(), 4u);
        EXPECT_EQ(clicks.front(), fixture->Origin());
        std::map<std::pair<int, int>, std::string> letterAt;
        for (const auto& tile : fixture->truth["snapshot"]["free"])
            letterAt[{tile["click"]["x"].get<int>(), tile["click"]["y"].get<int>()}] =
                tile["letter"].get<std::string>();
        std::string tiles;
        for (std::size_t c = 1; c + 1 < clicks.size(); ++c) {
            const auto tile = letterAt.find({clicks[c].x, clicks[c].y});
            ASSERT_NE(tile, letterAt.end()) << "click " << c << " on no free tile";
            tiles += tile->second;
        }
        EXPECT_TRUE(SpellsAWord(words, tiles)) << tiles << " spells no word of the word list";
        EXPECT_TRUE(Inside(clicks.back(), reading.probes[8])) << clicks.back().x << "," << clicks.back().y;
    }
}

TEST(CliPlay, WrongArgumentsAreRefused) {
    for (const char* arguments : {"play", "play --dict", "play --speed 3 x.png"}) {
        int exitCode = -1;
        RunCli(std::string(arguments) + " 2>/dev/null", exitCode);
        EXPECT_EQ(exitCode, 2) << arguments;
    }
}

}  // namespace
}  // namespace vexmora

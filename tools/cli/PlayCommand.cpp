// vexmora-cli play: the program's play core on an in-memory desktop. Each screenshot of the game
// window in turn is what the window shows while the play session plays one hint on it, as the
// Play Hint button does; the clicks it makes are printed in window pixels.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/PlayDisplay.h"
#include "app/PlaySession.h"
#include "cli/Commands.h"
#include "platform/MemoryWordList.h"
#include "platform/fake/FakePlatform.h"
#include "recog/Screenshot.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "words/DictionaryStore.h"

namespace vexmora::cli {
namespace {

// Every region of the window is searched once in this many locations.
constexpr int kSearchRegions = 6;
// Virtual time a hint may take: beyond the controller's own three-second give-up.
constexpr std::uint64_t kHintLimitMs = 10000;
// The screen kind of the main board, the one with letters.
constexpr int kBoardScreenKind = 1;

int UsageError(const char* problem) {
    return cli::UsageError("play", problem);
}

// The session's display: nothing is shown; the selected word is the word list's.
class NoDisplay final : public PlayDisplay {
public:
    explicit NoDisplay(const WordList& list) : m_list(list) {}
    void SetStatusText(int, const std::string&, bool) override {}
    void ShowPlayingState(bool) override {}
    void SetScreenState(const std::string& screenState) override { m_screenState = screenState; }
    void ShowMoves(const std::vector<int>&) override {}
    std::optional<std::string> SelectedWord() const override {
        const int index = m_list.Selection();
        return index < 0 ? std::nullopt : std::optional(m_list.Text(index));
    }
    bool BugReportFormOpen() const override { return false; }
    void HideToTray() override {}
    // The screen state of the latest reading.
    const std::string& ScreenState() const { return m_screenState; }

private:
    const WordList& m_list;
    std::string m_screenState;
};

// Runs the fake platform until the hint is over. Virtual time stands still while the engine's
// worker runs in real time, so a slow machine gives the same clicks as a fast one.
void RunHint(FakePlatform& platform, PlaySession& session) {
    platform.RunUntil(
        [&session] {
            while (session.Moves().SearchRunning())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !session.Controller().AutoPlayOn();
        },
        kHintLimitMs);
}

}  // namespace

int RunPlay(const CommandArgs& args) {
    Settings settings;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dict") {
            if (i + 1 >= args.size())
                return UsageError("--dict needs a file");
            settings.Dictionary = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return UsageError("unknown option");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty())
        return UsageError("IMAGE missing");
    // The word list the session will load, checked first as every input file is.
    const std::string dictionary = DictionaryFilePath(settings.Dictionary, ProgramFolder());
    if (!ReadInputFile("play", dictionary, kMaxWordListBytes))
        return 1;
    std::vector<Bitmap> images;
    Size screen{1, 1};
    for (const std::string& file : files) {
        std::string error;
        std::optional<Bitmap> image = ReadScreenshot(file, error);
        if (!image) {
            std::fprintf(stderr, "vexmora-cli play: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        screen = {std::max(screen.width, image->Width()), std::max(screen.height, image->Height())};
        images.push_back(std::move(*image));
    }

    // One browser window at the screen's corner, so window and screen pixels are the same.
    FakePlatform platform(1000, screen);
    const WindowId window = ShowScreenshotWindow(platform, images.front());
    MemoryWordList words;
    NoDisplay display(words);
    PlaySession session({platform.desktop, platform.desktop, platform.input, platform.clock, platform.events,
                         platform.timers},
                        settings, words, display, ProgramFolder());
    for (std::size_t i = 0; i < images.size(); ++i) {
        platform.desktop.SetRect(window, {0, 0, images[i].Width() - 1, images[i].Height() - 1});
        platform.desktop.SetPixels(window, images[i]);
        // Each picture is located afresh: the game may sit elsewhere on a new screen.
        bool located = false;
        for (int tick = 0; tick < kSearchRegions && !located; ++tick)
            located = session.Screen().LocateGameArea();
        std::printf("%s\n", files[i].c_str());
        if (!located) {
            std::printf("  no game area\n");
            continue;
        }
        platform.input.ClearEvents();
        session.Controller().PlayHint();
        RunHint(platform, session);
        if (session.Moves().DictionaryMissing()) {
            // Gone or changed since it was checked.
            std::fprintf(stderr, "vexmora-cli play: %s: %s\n", dictionary.c_str(),
                         DescribeReadFailure(ReadFileStatus::Unreadable, kMaxWordListBytes).c_str());
            return 1;
        }
        std::printf("  state: %s\n", display.ScreenState().c_str());
        // The letters read on a board; other screens show none.
        if (session.Screen().ScreenKind() == kBoardScreenKind)
            std::printf("  board: %s\n", session.Screen().BoardText().c_str());
        for (const Point click : platform.input.ButtonDownPoints())
            std::printf("  click: %d %d\n", click.x, click.y);
    }
    return FinishOutput("play", 0);
}

}  // namespace vexmora::cli

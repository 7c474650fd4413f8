// vexmora-cli read: reads a screenshot of the game window as the program reads the live window:
// locates the game area, runs the probes and reads the board, and prints what it found. A picture
// taken at a device scale other than 1 is read in the page's pixels, as the live window is; the
// scale found is printed last.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "cli/Commands.h"
#include "platform/fake/FakePlatform.h"
#include "recog/Screenshot.h"
#include "screen/GameScreen.h"

namespace vexmora::cli {
namespace {

// Every region of the window is searched once in this many locations.
constexpr int kSearchRegions = 6;

}  // namespace

int RunRead(const CommandArgs& args) {
    if (args.empty() || args[0].empty())
        return UsageError("read", "IMAGE missing");
    if (args[0][0] == '-')
        return UsageError("read", "unknown option '" + args[0] + "'");
    if (args.size() > 1)
        return UsageError("read", "more than one IMAGE");
    const std::string& file = args[0];
    std::string error;
    std::optional<Bitmap> image = ReadScreenshot(file, error);
    if (!image) {
        std::fprintf(stderr, "vexmora-cli read: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }

    const int width = image->Width();
    const int height = image->Height();
    FakePlatform platform(1000, {std::max(width, 1), std::max(height, 1)});
    const WindowId window = ShowScreenshotWindow(platform, std::move(*image));
    image.reset();
    GameScreen screen(platform.desktop, platform.desktop, platform.input, platform.clock, platform.events);
    if (!screen.IsCandidateWindow(window)) {
        std::fprintf(
            stderr, "vexmora-cli read: %s: %dx%d is too small for a game window (more than 451x401 needed)\n",
            file.c_str(), width, height);
        return 1;
    }
    bool located = false;
    for (int tick = 0; tick < kSearchRegions && !located; ++tick)
        located = screen.LocateGameArea();
    if (!located) {
        if (screen.GameDoesNotFit())
            std::fprintf(stderr, "vexmora-cli read: %s: the game does not fit in the window\n", file.c_str());
        else if (const std::optional<DisplayScale> smoothed = screen.SmoothedScale())
            std::fprintf(stderr, "vexmora-cli read: %s: the game is drawn smoothed at scale %s\n",
                         file.c_str(), smoothed->Text().c_str());
        else
            std::fprintf(stderr, "vexmora-cli read: %s: no game area found\n", file.c_str());
        return 1;
    }

    const std::string state = screen.ReadScreen();
    std::printf("kind: %d\n", screen.ScreenKind());
    std::printf("origin: %d %d\n", screen.GameOrigin().x, screen.GameOrigin().y);
    std::printf("state: %s\n", state.c_str());
    std::printf("board: %s\n", screen.BoardText().c_str());
    std::string tiles;
    for (const Point p : screen.TilePositions())
        tiles += (tiles.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    std::printf("tiles: %s\n", tiles.c_str());
    // A finished game shows its token count.
    if (ScreenState(state).Shows(ScreenState::kPlayAgainButton))
        std::printf("tokens: %d\n", screen.ReadTokens());
    std::printf("scale: %s\n", screen.PageScale().Text().c_str());
    return FinishOutput("read", 0);
}

}  // namespace vexmora::cli
